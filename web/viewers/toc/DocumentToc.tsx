import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { revealAnchor } from "../markdown/links";
import { LARGE_DOCUMENT } from "../markdown/pieceProtocol";
import { useViewerSettings } from "../shared/useViewerSettings";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { extractTocEntries, tocExtraction, type TocEntry } from "./headings";
import { tocMarks } from "./marks";

export interface DocumentTocProps {
  /** The Markdown text as shown. */
  content: string;
  /** Width in px. */
  width?: number;
  /** Which document the text is; a new text of the same one keeps the old outline until done. */
  documentKey?: string;
}

// Every entry is one row of one height (1.75 rem, measured once drawn), so a long outline draws
// only the rows in view.
const ROW_HEIGHT = 28;
// About the header's height above the rows.
const HEADER_HEIGHT = 40;
// A text this long (a large document, rendered in pieces) has its outline worked out in slices
// of this many milliseconds after it is shown, so opening it draws its first screen first and
// the window answers meanwhile.
const SLICED = LARGE_DOCUMENT;
const SLICE_MS = 8;

interface Outline {
  key: string | undefined;
  entries: TocEntry[] | null;
}

/** The outline of `content`; null while the slices of a large text are still being read. */
function useTocEntries(content: string, maxLevel: number, key: string | undefined) {
  const sliced = content.length >= SLICED;
  const atOnce = useMemo(
    () => (sliced ? null : extractTocEntries(content, maxLevel)),
    [sliced, content, maxLevel],
  );
  const [outline, setOutline] = useState<Outline>({ key, entries: null });
  useEffect(() => {
    if (!sliced) return;
    const extraction = tocExtraction(content, maxLevel);
    let timer: ReturnType<typeof setTimeout>;
    const slice = () => {
      const entries = extraction.step(performance.now() + SLICE_MS);
      if (entries) setOutline({ key, entries });
      else timer = setTimeout(slice, 0);
    };
    timer = setTimeout(slice, 0);
    return () => clearTimeout(timer);
  }, [sliced, content, maxLevel, key]);
  if (!sliced) return atOnce;
  return outline.key === key ? outline.entries : null;
}

const NO_ENTRIES: TocEntry[] = [];

/** The outline of a Markdown document beside its rendered text. */
export function DocumentToc({ content, width = 256, documentKey }: DocumentTocProps) {
  const { t } = useTranslation("viewers");
  const { tocVisible, tocMaxLevel } = useViewerSettings();
  const outline = useTocEntries(content, tocMaxLevel, documentKey);
  // While a large text's outline is read, its panel stands empty, so the document beside it
  // keeps its width.
  const entries = outline ?? NO_ENTRIES;
  const scroller = useRef<HTMLElement>(null);
  const [rowHeight, setRowHeight] = useState(ROW_HEIGHT);
  const rows = useVirtualRows(entries.length, rowHeight, scroller, HEADER_HEIGHT);
  // After every render, as rows come and go; it settles once the height is the rows' own.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- no list: each render is measured
  useLayoutEffect(() => {
    const row = scroller.current?.querySelector("li button")?.getBoundingClientRect().height;
    if (row && row !== rowHeight) setRowHeight(row);
  });
  if (!tocVisible || (outline && entries.length === 0)) return null;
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
