import type { ButtonHTMLAttributes, ReactNode } from "react";

export interface ViewerHeaderProps {
  /** The format label; shown in capitals unless `labelAsWritten`. */
  label: string;
  /** Shows a label such as "LaTeX" with its own capitals. */
  labelAsWritten?: boolean;
  fileName: string;
  /** Placed between the label and the file name. */
  separator?: string;
  /** Counts or other details shown after the file name, muted. */
  counts?: ReactNode;
  /** Controls at the right end (buttons, dividers, the view switch). */
  children?: ReactNode;
}

/** The 45 px bar every viewer shows above its view in normal mode. */
export function ViewerHeader({
  label,
  labelAsWritten = false,
  fileName,
  separator = "-",
  counts,
  children,
}: ViewerHeaderProps) {
  return (
    <div
      className="viewer-header flex h-[45px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm text-[var(--theme-text-primary)]"
      data-testid="viewer-header"
    >
      <span className="viewer-header-label font-semibold">
        {labelAsWritten ? label : label.toUpperCase()}
      </span>
      <span className="text-[var(--theme-text-muted)]">{separator}</span>
      <span className="viewer-header-name min-w-0 truncate" title={fileName}>
        {fileName}
      </span>
      {counts !== undefined && counts !== null && counts !== false && (
        <span className="viewer-header-counts shrink-0 text-[var(--theme-text-muted)]">
          {counts}
        </span>
      )}
      {children !== undefined && (
        <div className="viewer-header-controls ml-auto flex shrink-0 items-center gap-2">
          {children}
        </div>
      )}
    </div>
  );
}

/** The "|" between groups of header controls. */
export function HeaderDivider({ thin = false }: { thin?: boolean }) {
  return thin ? (
    <span
      className="mx-1 inline-block h-4 w-px bg-[var(--theme-border-primary)]"
      aria-hidden="true"
    />
  ) : (
    <span className="text-[var(--theme-text-muted)]" aria-hidden="true">
      |
    </span>
  );
}

/** A small header button; `active` marks the chosen one of a group, `glyph` one that shows a
 *  symbol (▦, −, +) rather than a word and so needs a larger face and target. */
export function HeaderButton({
  active = false,
  glyph = false,
  className = "",
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { active?: boolean; glyph?: boolean }) {
  return (
    <button
      type="button"
      className={
        (glyph
          ? "flex h-7 min-w-7 items-center justify-center px-1.5 text-base leading-none "
          : "px-2 py-0.5 text-xs ") +
        "rounded transition-colors disabled:cursor-default disabled:opacity-40 " +
        (active
          ? "bg-[var(--theme-accent-primary)] text-[var(--theme-text-on-accent,#fff)]"
          : "text-[var(--theme-text-secondary)] hover:bg-[var(--theme-bg-hover)] hover:text-[var(--theme-text-primary)]") +
        (className ? " " + className : "")
      }
      {...rest}
    />
  );
}
