import { Component, useEffect, useRef, useState, type ErrorInfo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { buildErrorReport } from "./errorReport";
import { WarningIcon } from "./icons";

export interface ViewerErrorBoundaryProps {
  fileName?: string;
  content?: string;
  children?: ReactNode;
}

interface State {
  hasError: boolean;
  error: Error | null;
  errorInfo: ErrorInfo | null;
  showRaw: boolean;
  /** The props the error belongs to; a new file name or content clears it. */
  fileName?: string;
  content?: string;
}

const cleared = { hasError: false, error: null, errorInfo: null, showRaw: false } as const;

function asError(value: unknown): Error {
  return value instanceof Error
    ? value
    : new Error(typeof value === "string" ? value : String(value));
}

/** Replaces a viewer that fails while rendering with an error view that can retry or show the text. */
export class ViewerErrorBoundary extends Component<ViewerErrorBoundaryProps, State> {
  override state: State = {
    ...cleared,
    fileName: this.props.fileName,
    content: this.props.content,
  };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { hasError: true, error: asError(error) };
  }

  static getDerivedStateFromProps(
    props: ViewerErrorBoundaryProps,
    state: State,
  ): Partial<State> | null {
    if (props.fileName !== state.fileName || props.content !== state.content) {
      return { ...cleared, fileName: props.fileName, content: props.content };
    }
    return null;
  }

  override componentDidCatch(error: unknown, errorInfo: ErrorInfo): void {
    console.error("ViewerErrorBoundary caught error:", error, errorInfo.componentStack);
    this.setState({ errorInfo });
  }

  private retry = () => this.setState({ ...cleared });
  private viewRaw = () => this.setState({ showRaw: true });

  override render(): ReactNode {
    if (!this.state.hasError) return this.props.children;
    return (
      <ViewerErrorFallback
        fileName={this.props.fileName}
        content={this.props.content ?? ""}
        error={this.state.error}
        componentStack={this.state.errorInfo?.componentStack ?? null}
        showRaw={this.state.showRaw}
        onRetry={this.retry}
        onViewRaw={this.viewRaw}
      />
    );
  }
}

export interface ViewerErrorFallbackProps {
  fileName?: string;
  content: string;
  error: Error | null;
  componentStack: string | null;
  showRaw: boolean;
  onRetry: () => void;
  onViewRaw: () => void;
}

const buttonClass =
  "rounded px-3 py-1.5 text-sm bg-[var(--theme-bg-tertiary)] text-[var(--theme-text-primary)] hover:bg-[var(--theme-bg-hover)]";

export function ViewerErrorFallback({
  fileName,
  content,
  error,
  componentStack,
  showRaw,
  onRetry,
  onViewRaw,
}: ViewerErrorFallbackProps) {
  const { t } = useTranslation("viewers");
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const title = t("viewers.errorBoundary.title");

  if (showRaw) {
    return (
      <div className="viewer-error-raw flex h-full min-h-0 flex-col">
        <div className="flex h-[45px] shrink-0 items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm">
          <span className="font-semibold text-[var(--theme-error)]">{title}</span>
          <span className="text-[var(--theme-text-muted)]">—</span>
          <span className="min-w-0 truncate">{fileName}</span>
          <button type="button" className={buttonClass + " ml-auto"} onClick={onRetry}>
            {t("viewers.errorBoundary.retry")}
          </button>
        </div>
        <LazyCodeViewer
          content={content}
          language="plaintext"
          fileName={fileName || "file"}
          hideHeader
        />
      </div>
    );
  }

  const copy = () => {
    const report = buildErrorReport(fileName, error, componentStack);
    navigator.clipboard
      ?.writeText(report)
      .then(() => {
        setCopied(true);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => setCopied(false), 2000);
      })
      .catch(() => {});
  };

  return (
    <div className="viewer-error flex h-full flex-col items-center justify-center gap-3 overflow-auto p-8 text-center text-[var(--theme-text-primary)]">
      <WarningIcon size={48} className="text-[var(--theme-error)]" />
      <h2 className="text-lg font-semibold">{title}</h2>
      <p className="text-sm text-[var(--theme-text-secondary)]">
        {t("viewers.errorBoundary.description")}
      </p>
      {fileName && <p className="font-mono text-xs text-[var(--theme-text-muted)]">{fileName}</p>}
      <div className="flex flex-wrap justify-center gap-2">
        <button type="button" className={buttonClass} onClick={onRetry}>
          {t("viewers.errorBoundary.retry")}
        </button>
        {content !== "" && (
          <button type="button" className={buttonClass} onClick={onViewRaw}>
            {t("viewers.errorBoundary.viewRaw")}
          </button>
        )}
        <button type="button" className={buttonClass} onClick={copy}>
          {copied ? t("viewers.errorBoundary.copied") : t("viewers.errorBoundary.reportError")}
        </button>
      </div>
      <details className="w-full max-w-2xl text-left text-xs">
        <summary className="cursor-pointer text-[var(--theme-text-secondary)]">
          {t("viewers.errorBoundary.errorDetails")}
        </summary>
        <pre className="mt-2 overflow-auto whitespace-pre-wrap rounded bg-[var(--theme-bg-secondary)] p-3 font-mono">
          {error?.message}
          {error?.stack ? "\n\n" + error.stack : ""}
        </pre>
      </details>
    </div>
  );
}
