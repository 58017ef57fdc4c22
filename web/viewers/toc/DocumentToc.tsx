import { startTransition, useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { scrollIntoArea } from "../shared/scrollArea";
import { useViewerSettings } from "../shared/useViewerSettings";
import { extractTocEntries } from "./headings";
import { tocMarks } from "./marks";

export interface DocumentTocProps {
  /** The Markdown text as shown. */
  content: string;
  /** Width in px. */
  width?: number;
}

// A long outline is drawn a batch at a time, so the window keeps answering while it grows.
const FIRST_ENTRIES = 300;
const MORE_ENTRIES = 200;
// Long enough for the page to draw a frame between two batches.
const BATCH_PAUSE_MS = 16;

function scrollToHeading(id: string): void {
  const heading = document.getElementById(id);
  if (heading) scrollIntoArea(heading);
}

/** The outline of a Markdown document beside its rendered text. */
export function DocumentToc({ content, width = 256 }: DocumentTocProps) {
  const { t } = useTranslation("viewers");
  const { tocVisible, tocMaxLevel } = useViewerSettings();
  const entries = useMemo(() => extractTocEntries(content, tocMaxLevel), [content, tocMaxLevel]);
  const [drawn, setDrawn] = useState({ entries, count: FIRST_ENTRIES });
  if (drawn.entries !== entries) setDrawn({ entries, count: FIRST_ENTRIES });
  const count = drawn.entries === entries ? drawn.count : FIRST_ENTRIES;
  useEffect(() => {
    if (count >= entries.length) return;
    const next = setTimeout(
      () =>
        startTransition(() =>
          setDrawn((d) => (d.entries === entries ? { entries, count: d.count + MORE_ENTRIES } : d)),
        ),
      BATCH_PAUSE_MS,
    );
    return () => clearTimeout(next);
  }, [entries, count]);
  if (!tocVisible || entries.length === 0) return null;
  const minLevel = Math.min(...entries.map((e) => e.level));
  return (
    <aside
      className="toc-sidebar h-full shrink-0 select-none overflow-y-auto bg-[var(--theme-bg-secondary)] transition-[width] duration-200 ease-in-out"
      style={{ width }}
    >
      <div className="px-4 pb-2 pt-4 text-[0.75rem] font-semibold uppercase tracking-wide text-[var(--theme-text-muted)]">
        {t("viewers.toc.contents")}
      </div>
      <ul className="pb-4">
        {entries.slice(0, count).map((entry, i) => (
          <li key={`${entry.id}-${i}`}>
            <button
              type="button"
              className="group flex w-full items-center gap-2 py-1 pr-3 text-left text-sm text-[var(--theme-text-secondary)] hover:text-[var(--theme-text-primary)]"
              style={{ paddingLeft: 16 + 16 * (entry.level - minLevel) }}
              title={entry.text}
              onClick={() => scrollToHeading(entry.id)}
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
      </ul>
    </aside>
  );
}
