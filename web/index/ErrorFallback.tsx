// The whole-page replacement after a render failure: reload, or copy the details for a report.
import { useEffect, useRef, useState, type CSSProperties, type ErrorInfo } from "react";
import { errorReportText } from "./errorReport";

export interface ErrorFallbackProps {
  error: Error | null;
  errorInfo: ErrorInfo | null;
  onReload: () => void;
}

const COPIED_MS = 2000;

export function ErrorFallback({ error, errorInfo, onReload }: ErrorFallbackProps) {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(errorReportText(error, errorInfo?.componentStack));
      setCopied(true);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setCopied(false), COPIED_MS);
    } catch {
      // Nothing to report when even the clipboard fails.
    }
  };

  const message = error?.message ?? "";
  return (
    <div role="alert" style={pageStyle}>
      <div style={{ maxWidth: 500, width: "100%", textAlign: "center" }}>
        <svg
          width="48"
          height="48"
          viewBox="0 0 24 24"
          aria-hidden="true"
          style={{ margin: "0 auto" }}
        >
          <path
            d="M12 3 2 20h20L12 3Zm0 5v6m0 3v.5"
            fill="none"
            stroke="var(--theme-error, #e53e3e)"
            strokeWidth="2"
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        </svg>
        <h1 style={{ fontSize: 20, margin: "16px 0 8px" }}>Something went wrong</h1>
        <p style={{ margin: "0 0 20px", lineHeight: 1.5 }}>
          An unexpected error occurred. You can try reloading the application or copy the error
          details to report the issue.
        </p>
        <div style={{ display: "flex", gap: 8, justifyContent: "center" }}>
          <button type="button" onClick={onReload} style={reloadStyle}>
            Reload app
          </button>
          <button type="button" onClick={() => void copy()} style={copyStyle}>
            {copied ? "Copied!" : "Copy error details"}
          </button>
        </div>
        <details style={{ marginTop: 20, textAlign: "left" }}>
          <summary style={{ cursor: "pointer" }}>Error details</summary>
          <pre style={detailsStyle}>
            {message}
            {error?.stack ? "\n\n" + error.stack : ""}
          </pre>
        </details>
      </div>
    </div>
  );
}

const pageStyle: CSSProperties = {
  height: "100vh",
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  padding: 24,
  boxSizing: "border-box",
  fontFamily: "system-ui, -apple-system, sans-serif",
  background: "var(--theme-bg-primary, #1e1e1e)",
  color: "var(--theme-text-primary, #ccc)",
};

const reloadStyle: CSSProperties = {
  background: "#3b82f6",
  color: "#fff",
  border: "none",
  borderRadius: 6,
  padding: "8px 16px",
  cursor: "pointer",
};

const copyStyle: CSSProperties = {
  background: "transparent",
  color: "inherit",
  border: "1px solid var(--theme-border-primary, #444)",
  borderRadius: 6,
  padding: "8px 16px",
  cursor: "pointer",
};

const detailsStyle: CSSProperties = {
  marginTop: 8,
  padding: 12,
  borderRadius: 6,
  background: "var(--theme-bg-secondary, #2d2d2d)",
  fontSize: 12,
  fontFamily: "ui-monospace, monospace",
  whiteSpace: "pre-wrap",
  wordBreak: "break-word",
  maxHeight: 200,
  overflow: "auto",
};
