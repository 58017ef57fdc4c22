import {
  Fragment,
  useLayoutEffect,
  useRef,
  useState,
  type FocusEvent,
  type KeyboardEvent,
  type PointerEvent,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { useViewerSettings } from "../shared/useViewerSettings";
import { usePrinting, useWholeDocument } from "../shared/wholeDocument";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { useColumnWindow } from "./useColumnWindow";
import type { DelimitedEdits } from "./useDelimitedEdits";
import type { BodyOrder } from "./useRowOrder";

const cellField =
  "block max-w-[26rem] shrink-0 rounded border border-transparent bg-transparent px-1.5 py-0.5 hover:border-[var(--theme-border-primary)] focus:border-[var(--theme-accent-primary)] focus:bg-[var(--theme-bg-primary)]";

/** A cell's field sized to its text; a cell holding a line break gets one line per line. */
function CellField({
  value,
  onCommit,
  label,
  className = "",
}: {
  value: string;
  onCommit: (text: string) => void;
  label: string;
  className?: string;
}) {
  const lines = value.split(/\r\n|\n|\r/);
  if (lines.length > 1) {
    const widest = Math.max(...lines.map((line) => line.length));
    return (
      <CommitTextArea
        value={value}
        onCommit={onCommit}
        aria-label={label}
        rows={lines.length}
        className={cellField + " resize-none " + className}
        style={{ width: `${Math.max(widest + 2, 6)}ch`, boxSizing: "content-box" }}
      />
    );
  }
  return (
    <CommitInput
      value={value}
      onCommit={onCommit}
      aria-label={label}
      autoSize
      minChars={6}
      className={cellField + " " + className}
      // The width in characters is the text's own: padding and border come on top, or a
      // semibold header such as "name" is cut off.
      style={{ boxSizing: "content-box" }}
    />
  );
}

// Pressing, not clicking, so a cell being edited keeps the focus and does not write first.
function pressed(action: () => void) {
  return {
    onPointerDown: (event: PointerEvent) => {
      event.preventDefault();
      action();
    },
    onClick: (event: { detail: number }) => {
      if (event.detail === 0) action(); // keyboard activation
    },
  };
}

/**
 * Columns a table draws at most: every row in view draws each of its cells, so a table of
 * thousands of columns held the window for minutes. The rest are left out, and the viewer says so.
 */
export const DRAWN_COLUMNS = 500;

export interface CsvGridProps {
  header: string[];
  /** The body rows in display order, and the cells of a body row. */
  shown: BodyOrder;
  cellsOf: (index: number) => string[];
  columnName: (column: number) => string;
  /** Without edits the grid is read-only. */
  edits: DelimitedEdits | null;
  onHeaderClick: (column: number) => void;
  /** The sort arrow of a column's header. */
  arrow: (column: number) => string;
  filtered: boolean;
  /** The file's text, which a copy of the whole table takes. */
  content: string;
}

/** A cell's place: its row in display order (-1 for the header) and its column. */
interface Place {
  row: number;
  column: number;
}

/** The place of the cell holding `target`, when that is one of its fields. */
function placeOf(target: EventTarget | null): Place | null {
  if (!(target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement)) return null;
  const cell = target.closest<HTMLElement>("[data-column]");
  const row = cell?.parentElement?.dataset.row;
  if (!cell || row === undefined) return null;
  return { row: Number(row), column: Number(cell.dataset.column) };
}

/** Where Tab (or Shift+Tab) goes from a cell: along the row, then to the next row's other end. */
function tabbedTo({ row, column }: Place, back: boolean, columns: number): Place {
  if (back) return column > 0 ? { row, column: column - 1 } : { row: row - 1, column: columns - 1 };
  return column + 1 < columns ? { row, column: column + 1 } : { row: row + 1, column: 0 };
}

/**
 * Scrolls `area` alone (not the page around it) the least that shows `cell` whole, below a
 * sticky header `top` high.
 */
function reveal(area: HTMLElement, cell: HTMLElement, top: number) {
  const view = area.getBoundingClientRect();
  const box = cell.getBoundingClientRect();
  const right = view.left + area.clientWidth;
  const bottom = view.top + area.clientHeight;
  if (box.left < view.left) area.scrollLeft -= view.left - box.left;
  else if (box.right > right) area.scrollLeft += Math.min(box.right - right, box.left - view.left);
  if (box.top < view.top + top) area.scrollTop -= view.top + top - box.top;
  else if (box.bottom > bottom) area.scrollTop += box.bottom - bottom;
}

/** The table's rows, drawn only where the view is, with their fields while editing. */
export function CsvGrid({
  header,
  shown,
  cellsOf,
  columnName,
  edits,
  onHeaderClick,
  arrow,
  filtered,
  content,
}: CsvGridProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyDocument } = useViewerSettings();
  const editing = edits !== null;
  const scroller = useRef<HTMLDivElement>(null);
  const rowHeight = Math.ceil(fontSize * lineHeight) + (editing ? 12 : 8);
  const near = useVirtualRows(shown.length, rowHeight, scroller, rowHeight);
  // Paper takes every row and column, not the part near the view.
  const printing = usePrinting();
  const windowed = printing ? { ...near, start: 0, end: shown.length } : near;
  // Read-only rows are recycled as the view moves: each row element stays at its place in the
  // window and takes the texts of the row now there, so scrolling creates no elements. Fields
  // keep what is being typed, so while editing each row keeps its own.
  const drawn = header.length > DRAWN_COLUMNS ? header.slice(0, DRAWN_COLUMNS) : header;
  const headerRow = useRef<HTMLTableRowElement>(null);
  // The field being edited stays drawn, its row and its column, while the view scrolls away
  // from it: taken out of the page, it would lose the focus and what was typed.
  const [kept, setKept] = useState<Place | null>(null);
  const acrossNear = useColumnWindow(drawn.length, scroller, headerRow, kept?.column ?? null);
  const across = printing
    ? {
        ...acrossNear,
        columns: drawn.map((_, column) => column),
        gaps: new Array<number>(drawn.length + 1).fill(0),
      }
    : acrossNear;
  const cellStyle = { height: rowHeight };
  // The rows' places in the order shown: those near the view, and the edited field's.
  const rowsDrawn: number[] = [];
  for (let position = windowed.start; position < windowed.end; position++) rowsDrawn.push(position);
  if (
    kept &&
    kept.row >= 0 &&
    kept.row < shown.length &&
    (kept.row < windowed.start || kept.row >= windowed.end)
  ) {
    rowsDrawn.push(kept.row);
    rowsDrawn.sort((a, b) => a - b);
  }
  const rowsAfter = shown.length - (rowsDrawn.at(-1) ?? -1) - 1;
  const columns =
    across.columns.length + across.gaps.filter((gap) => gap > 0).length + 1 + (editing ? 1 : 0);
  const everything =
    windowed.start === 0 &&
    windowed.end === shown.length &&
    across.columns.length === header.length;
  useWholeDocument(scroller, everything ? null : () => ({ text: content }));

  // A field Tab moves to in a column not drawn: drawn by the next render, then focused.
  const tabbing = useRef<Place | null>(null);
  useLayoutEffect(() => {
    const place = tabbing.current;
    if (!place) return;
    tabbing.current = null;
    const area = scroller.current;
    const cell = area?.querySelector<HTMLElement>(
      `tr[data-row="${place.row}"] > [data-column="${place.column}"]`,
    );
    if (!area || !cell) return;
    cell.querySelector<HTMLElement>("input, textarea")?.focus({ preventScroll: true });
    reveal(area, cell, place.row === -1 ? 0 : rowHeight);
  });
  const onKeyDown = (event: KeyboardEvent) => {
    // Shift+Tab comes with the key "Unidentified" here.
    const tab = event.key === "Tab" || (event.key === "Unidentified" && event.code === "Tab");
    if (!tab || event.ctrlKey || event.altKey || event.metaKey) return;
    const from = placeOf(event.target);
    if (!from) return;
    const to = tabbedTo(from, event.shiftKey, drawn.length);
    const rowDrawn = to.row === -1 || (to.row >= windowed.start && to.row < windowed.end);
    // A field drawn is the next in the page's order: the browser's own move is right.
    if (!rowDrawn || across.columns.includes(to.column)) return;
    event.preventDefault();
    tabbing.current = to;
    setKept(to);
  };
  const onFocus = (event: FocusEvent) => {
    const place = placeOf(event.target);
    if (place) setKept(place);
  };
  const onBlur = (event: FocusEvent) => {
    if (!placeOf(event.relatedTarget) && !tabbing.current) setKept(null);
  };

  /** A row's cells: those drawn, with a gap standing for each run of columns left out. */
  const cellsAcross = (cell: (column: number) => ReactNode, gap: (width: number) => ReactNode) => (
    <>
      {across.columns.map((column, i) => (
        <Fragment key={column}>
          {across.gaps[i] > 0 && gap(across.gaps[i])}
          {cell(column)}
        </Fragment>
      ))}
      {across.gaps[across.columns.length] > 0 && (
        <Fragment key="end">{gap(across.gaps[across.columns.length])}</Fragment>
      )}
    </>
  );
  return (
    <div
      ref={scroller}
      onScroll={(event) => {
        windowed.onScroll(event);
        across.onScroll();
      }}
      onKeyDown={onKeyDown}
      onFocus={onFocus}
      onBlur={onBlur}
      className="csv-table min-h-0 flex-1 overflow-auto"
      style={{ fontSize, lineHeight, fontFamily: fontFamilyDocument }}
    >
      <table className="border-collapse text-left">
        <thead>
          <tr ref={headerRow} data-row={-1}>
            <th className="sticky top-0 z-10 border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-2 text-right text-[var(--theme-text-muted)]">
              #
            </th>
            {cellsAcross(
              (column) => (
                <th
                  data-column={column}
                  className={
                    "group sticky top-0 z-10 whitespace-nowrap border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-2 font-semibold" +
                    (editing ? "" : " cursor-pointer hover:bg-[var(--theme-bg-hover)]")
                  }
                  title={t("viewers.csv.sortByColumn", { column: columnName(column) })}
                  onClick={() => onHeaderClick(column)}
                  style={cellStyle}
                >
                  <span className="flex items-center gap-1">
                    {editing ? (
                      <CellField
                        value={drawn[column]}
                        onCommit={(text) => edits?.editCell(0, column, text)}
                        label={`header ${column + 1}`}
                        className="font-semibold"
                      />
                    ) : (
                      <span>{drawn[column]}</span>
                    )}
                    {!editing && (
                      <span className="text-xs text-[var(--theme-text-muted)]">
                        {arrow(column)}
                      </span>
                    )}
                    {editing && (
                      <button
                        type="button"
                        className="invisible text-xs text-[var(--theme-error)] group-hover:visible"
                        title={t("viewers.csv.deleteColumn")}
                        onClick={() => edits?.deleteColumn(column)}
                      >
                        ✕
                      </button>
                    )}
                  </span>
                </th>
              ),
              (width) => (
                <th
                  aria-hidden
                  className="sticky top-0 z-10 border-y border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] p-0"
                  style={{ width, minWidth: width }}
                />
              ),
            )}
            {editing && (
              <th
                className="sticky top-0 z-10 cursor-pointer border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-2 text-[var(--theme-accent-text)]"
                title={t("viewers.csv.addColumn")}
                {...pressed(() => edits?.addColumn())}
              >
                +
              </th>
            )}
          </tr>
        </thead>
        <tbody>
          {shown.length === 0 && filtered && (
            <tr>
              <td
                colSpan={columns}
                className="px-3 py-2 text-center text-[var(--theme-text-muted)]"
              >
                {t("viewers.csv.noResults")}
              </td>
            </tr>
          )}
          {rowsDrawn.flatMap((position, i) => {
            const index = shown.at(position);
            const cells = cellsOf(index);
            const row = (
              <tr
                key={editing ? index : i}
                data-row={position}
                className="group hover:bg-[var(--theme-bg-hover)]"
                style={cellStyle}
              >
                <td className="whitespace-nowrap border border-[var(--theme-border-primary)] px-2 text-right text-xs text-[var(--theme-text-muted)]">
                  {editing ? (
                    <>
                      <span className="group-hover:hidden">{position + 1}</span>
                      <button
                        type="button"
                        className="hidden text-[var(--theme-error)] group-hover:inline"
                        title={t("viewers.csv.deleteRow")}
                        onClick={() => edits?.deleteRow(index)}
                      >
                        ✕
                      </button>
                    </>
                  ) : (
                    position + 1
                  )}
                </td>
                {cellsAcross(
                  (column) => (
                    <td
                      data-column={column}
                      className={
                        "border border-[var(--theme-border-primary)] " +
                        (editing
                          ? "px-0.5 py-0.5 align-top"
                          : "max-w-md overflow-hidden text-ellipsis whitespace-nowrap px-2")
                      }
                    >
                      {editing ? (
                        <CellField
                          value={cells[column] ?? ""}
                          onCommit={(text) => edits?.editCell(index + 1, column, text)}
                          label={`row ${index + 1} column ${column + 1}`}
                        />
                      ) : (
                        (cells[column] ?? "")
                      )}
                    </td>
                  ),
                  (width) => (
                    <td aria-hidden className="p-0" style={{ width, minWidth: width }} />
                  ),
                )}
                {editing && <td className="border border-[var(--theme-border-primary)]" />}
              </tr>
            );
            // Rows left out are stood in for by one of their height; one list, so a row keeps
            // its element (and its field the focus) whatever comes before it.
            const skipped = position - (rowsDrawn[i - 1] ?? -1) - 1;
            if (skipped <= 0) return [row];
            return [<tr key={`gap ${position}`} style={{ height: skipped * rowHeight }} />, row];
          })}
          {rowsAfter > 0 && <tr style={{ height: rowsAfter * rowHeight }} />}
        </tbody>
      </table>
      {editing && (
        <button
          type="button"
          className="csv-add-row w-full border-b border-[var(--theme-border-primary)] py-1 text-sm text-[var(--theme-accent-text)] hover:bg-[var(--theme-bg-hover)]"
          {...pressed(() => edits?.addRow())}
        >
          {"+ "}
          {t("viewers.csv.addRow")}
        </button>
      )}
    </div>
  );
}
