import type { ReactNode } from "react";

/** A short line where a view would otherwise stay blank, with the reader's own message below. */
export function ViewerNotice({
  children,
  detail,
}: {
  children: ReactNode;
  detail?: string | null;
}) {
  return (
    <div
      className="viewer-notice flex min-h-0 flex-1 flex-col items-center justify-center gap-2 p-6 text-center text-sm text-[var(--theme-text-muted)]"
      role="status"
    >
      <span>{children}</span>
      {detail && (
        <span className="viewer-notice-detail max-w-xl whitespace-pre-wrap break-words font-mono text-xs text-[var(--theme-error)]">
          {detail}
        </span>
      )}
    </div>
  );
}
