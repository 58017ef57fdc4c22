import { useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { revealAnchor } from "../markdown/links";
import { useViewerSettings } from "../shared/useViewerSettings";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { extractTocEntries } from "./headings";
import { tocMarks } from "./marks";

export interface DocumentTocProps {
  /** The Markdown text as shown. */
  content: string;
  /** Width in px. */
  width?: number;
}

// Every entry is one row of one height (1.75 rem, measured once drawn), so a long outline draws
// only the rows in view.
const ROW_HEIGHT = 28;
// About the header's height above the rows.
const HEADER_HEIGHT = 40;

/** The outline of a Markdown document beside its rendered text. */
export function DocumentToc({ content, width = 256 }: DocumentTocProps) {
  const { t } = useTranslation("viewers");
  const { tocVisible, tocMaxLevel } = useViewerSettings();
  const entries = useMemo(() => extractTocEntries(content, tocMaxLevel), [content, tocMaxLevel]);
  const scroller = useRef<HTMLElement>(null);
  const [rowHeight, setRowHeight] = useState(ROW_HEIGHT);
  const rows = useVirtualRows(entries.length, rowHeight, scroller, HEADER_HEIGHT);
  useLayoutEffect(() => {
    const row = scroller.current?.querySelector("li button")?.getBoundingClientRect().height;
    if (row && row !== rowHeight) setRowHeight(row);
  });
  if (!tocVisible || entries.length === 0) return null;
  const minLevel = entries.reduce((min, e) => Math.min(min, e.level), 6);
  return (
    <aside
      ref={scroller}
      onScroll={rows.onScroll}
      className="toc-sidebar h-full shrink-0 select-none overflow-y-auto bg-[var(--theme-bg-secondary)] transition-[width] duration-200 ease-in-out"
      style={{ width }}
    >
      <div className="px-4 pb-2 pt-4 text-[0.75rem] font-semibold uppercase tracking-wide text-[var(--theme-text-muted)]">
        {t("viewers.toc.contents")}
      </div>
      <ul className="pb-4" style={{ paddingTop: rows.padTop }}>
        {entries.slice(rows.start, rows.end).map((entry, i) => (
          <li key={`${entry.id}-${rows.start + i}`}>
            <button
              type="button"
              className="group flex h-7 w-full items-center gap-2 pr-3 text-left text-sm text-[var(--theme-text-secondary)] hover:text-[var(--theme-text-primary)]"
              style={{ paddingLeft: 16 + 16 * (entry.level - minLevel) }}
              title={entry.text}
              onClick={() => revealAnchor([entry.id])}
            >
              <span
                className="shrink-0 bg-[var(--theme-text-muted)] group-hover:bg-[var(--theme-accent-primary)]"
                style={tocMarks[entry.level]}
                aria-hidden="true"
              />
              <span className="min-w-0 truncate">{entry.text}</span>
            </button>
          </li>
        ))}
        <li aria-hidden="true" style={{ height: rows.padBottom }} />
      </ul>
    </aside>
  );
}
