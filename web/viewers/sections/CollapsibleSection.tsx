import type { ReactNode } from "react";

/** A bordered box whose header button folds its body away: INI sections, property groups, patch files. */
export function CollapsibleSection({
  title,
  aside,
  collapsed,
  onToggle,
  children,
}: {
  title: ReactNode;
  /** Shown at the right end of the header (counts). */
  aside?: ReactNode;
  collapsed: boolean;
  onToggle: () => void;
  children: ReactNode;
}) {
  return (
    <section className="collapsible-section mb-3 overflow-hidden rounded border border-[var(--theme-border-primary)]">
      <button
        type="button"
        className="flex w-full items-center gap-2 bg-[var(--theme-bg-secondary)] px-3 py-1.5 text-left text-sm hover:bg-[var(--theme-bg-hover)]"
        onClick={onToggle}
        aria-expanded={!collapsed}
      >
        <span className="w-3 text-xs text-[var(--theme-text-muted)]">{collapsed ? "▶" : "▼"}</span>
        <span className="min-w-0 truncate font-semibold">{title}</span>
        {aside !== undefined && (
          <span className="ml-auto shrink-0 text-xs text-[var(--theme-text-muted)]">{aside}</span>
        )}
      </button>
      {!collapsed && children}
    </section>
  );
}

/** Toggling membership of one key in a set held in state. */
export function toggled<T>(set: Set<T>, key: T): Set<T> {
  const next = new Set(set);
  if (next.has(key)) next.delete(key);
  else next.add(key);
  return next;
}
