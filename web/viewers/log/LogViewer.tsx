import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useViewerSettings } from "../shared/useViewerSettings";
import { usePrinting, useWholeDocument } from "../shared/wholeDocument";
import { HeaderButton, ViewerHeader } from "../shared/ViewerHeader";
import type { ViewerProps } from "../types";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { LogIndex, type LogLevel } from "./logLevels";
import { logRows, type ShownLines } from "./logRows";
import { printedBlocks } from "./printedBlocks";

type LevelFilter = "all" | Exclude<LogLevel, "unknown">;

const LEVELS: LevelFilter[] = ["all", "error", "warn", "info", "debug", "trace"];

export const LOG_LEVEL_STYLES: Record<LogLevel, { background?: string; color: string }> = {
  error: { background: "rgba(220, 38, 38, 0.08)", color: "var(--log-error, #dc2626)" },
  warn: { background: "rgba(217, 119, 6, 0.08)", color: "var(--log-warn, #d97706)" },
  info: { background: "rgba(37, 99, 235, 0.06)", color: "var(--log-info, #2563eb)" },
  debug: { color: "var(--log-debug, #6b7280)" },
  trace: { color: "var(--log-trace, #9ca3af)" },
  unknown: { color: "var(--theme-text-primary)" },
};

function listOf(lines: LogIndex, level: LogLevel) {
  const indices = lines.linesAt(level);
  return { length: indices.length, at: (i: number) => indices[i] };
}

/** The shown lines as a copy of them all takes them: the file itself when none is left out. */
function shownText(content: string, lines: LogIndex, shown: ShownLines, all: boolean): string {
  if (all) return content;
  return Array.from({ length: shown.length }, (_, i) => lines.line(shown.at(i))).join("\n");
}

/** Log lines coloured by level, with a level filter; never edits. */
export function LogViewer({ content, fileName }: Pick<ViewerProps, "content" | "fileName">) {
  const { t } = useTranslation("viewers");
  const { fontSize, fontFamilyMono } = useViewerSettings();
  const [level, setLevel] = useState<LevelFilter>("all");
  const [autoScroll, setAutoScroll] = useState(false);
  const lines = useMemo(() => new LogIndex(content), [content]);
  // The shown lines' indices; all of them stand for themselves.
  const shown = useMemo(
    () => (level === "all" ? { length: lines.count, at: (i: number) => i } : listOf(lines, level)),
    [lines, level],
  );
  const rows = useMemo(() => logRows(lines, shown), [lines, shown]);
  const gutter = 0.6 * String(lines.count).length + 1.5;
  const rowHeight = Math.ceil(fontSize * 1.7);
  const scroller = useRef<HTMLDivElement>(null);
  const windowed = useVirtualRows(rows.count, rowHeight, scroller);
  // Only the rows near the view are drawn; a copy of all of them gets every one.
  useWholeDocument(scroller, () => ({ text: shownText(content, lines, shown, level === "all") }));
  // Printing draws every shown line, as plain text.
  const printing = usePrinting();
  const printed = useMemo(
    () => (printing ? printedBlocks(rows, lines.count) : null),
    [printing, rows, lines],
  );

  useEffect(() => {
    if (!autoScroll || !scroller.current) return;
    scroller.current.scrollTop = scroller.current.scrollHeight;
  }, [autoScroll, shown]);

  return (
    <div className="log-viewer flex h-full min-h-0 flex-col">
      <ViewerHeader
        label="LOG"
        fileName={fileName}
        counts={t("viewers.log.lines", { count: shown.length })}
      >
        <select
          className="rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 py-0.5 text-xs"
          value={level}
          title={t("viewers.log.filterByLevel")}
          aria-label={t("viewers.log.filterByLevel")}
          onChange={(e) => setLevel(e.target.value as LevelFilter)}
        >
          {LEVELS.map((value) => (
            <option key={value} value={value}>
              {t(value === "all" ? "viewers.log.allLevels" : `viewers.log.${value}`)}
            </option>
          ))}
        </select>
        <HeaderButton
          active={autoScroll}
          aria-pressed={autoScroll}
          onClick={() => setAutoScroll(!autoScroll)}
        >
          {"↓ "}
          {t("viewers.log.autoScroll")}
        </HeaderButton>
      </ViewerHeader>
      <div
        ref={scroller}
        onScroll={windowed.onScroll}
        className="log-lines min-h-0 flex-1 overflow-auto py-1"
        style={{ fontFamily: fontFamilyMono, fontSize, lineHeight: 1.7 }}
      >
        {printed ? (
          <pre className="log-printed m-0 whitespace-pre-wrap [font:inherit] [overflow-wrap:anywhere]">
            {printed.map((block, i) => (
              <span key={i} className="block">
                {block}
              </span>
            ))}
          </pre>
        ) : (
          <>
            <div style={{ height: windowed.padTop }} />
            {Array.from({ length: windowed.end - windowed.start }, (_, i) => {
              const row = windowed.start + i;
              const index = rows.line(row);
              const lineLevel = lines.level(index);
              return (
                <div
                  key={row}
                  className={`log-line log-${lineLevel} flex whitespace-pre`}
                  data-level={lineLevel}
                  style={{ ...LOG_LEVEL_STYLES[lineLevel], height: rowHeight }}
                >
                  <span
                    className="shrink-0 select-none pr-3 text-right text-[var(--theme-text-muted)]"
                    style={{ width: `${gutter}em` }}
                  >
                    {rows.first(row) ? index + 1 : ""}
                  </span>
                  <span>{rows.text(row)}</span>
                </div>
              );
            })}
            <div style={{ height: windowed.padBottom }} />
          </>
        )}
      </div>
    </div>
  );
}
