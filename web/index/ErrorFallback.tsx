// The whole-page replacement after a render failure: reload, or copy the details for a report.
import { useEffect, useRef, useState, type ErrorInfo } from "react";
import { errorReportText } from "./errorReport";

export interface ErrorFallbackProps {
  error: Error | null;
  errorInfo: ErrorInfo | null;
  onReload: () => void;
}

const COPIED_MS = 2000;

const button = "cursor-pointer rounded-[6px] px-[16px] py-[8px]";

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
    <div
      role="alert"
      className="box-border flex h-screen items-center justify-center bg-[var(--theme-bg-primary,#1e1e1e)] p-[24px] font-[system-ui,-apple-system,sans-serif] text-[var(--theme-text-primary,#ccc)]"
    >
      <div className="w-full max-w-[500px] text-center">
        <svg width="48" height="48" viewBox="0 0 24 24" aria-hidden="true" className="mx-auto my-0">
          <path
            d="M12 3 2 20h20L12 3Zm0 5v6m0 3v.5"
            fill="none"
            stroke="var(--theme-error, #e53e3e)"
            strokeWidth="2"
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        </svg>
        <h1 className="mx-0 mt-[16px] mb-[8px] text-[20px]">Something went wrong</h1>
        <p className="mx-0 mt-0 mb-[20px] leading-[1.5]">
          An unexpected error occurred. You can try reloading the application or copy the error
          details to report the issue.
        </p>
        <div className="flex justify-center gap-[8px]">
          <button
            type="button"
            onClick={onReload}
            className={`${button} border-none bg-[#3b82f6] text-[#fff]`}
          >
            Reload app
          </button>
          <button
            type="button"
            onClick={() => void copy()}
            className={`${button} border border-solid border-[var(--theme-border-primary,#444)] bg-transparent text-inherit`}
          >
            {copied ? "Copied!" : "Copy error details"}
          </button>
        </div>
        <details className="mt-[20px] text-left">
          <summary className="cursor-pointer">Error details</summary>
          <pre className="mt-[8px] max-h-[200px] overflow-auto rounded-[6px] bg-[var(--theme-bg-secondary,#2d2d2d)] p-[12px] font-[ui-monospace,monospace] text-[12px] [word-break:break-word] whitespace-pre-wrap">
            {message}
            {error?.stack ? "\n\n" + error.stack : ""}
          </pre>
        </details>
      </div>
    </div>
  );
}
