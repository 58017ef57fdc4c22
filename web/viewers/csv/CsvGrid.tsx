import { useRef, type PointerEvent } from "react";
import { useTranslation } from "react-i18next";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { useViewerSettings } from "../shared/useViewerSettings";
import { useVirtualRows } from "../virtual/useVirtualRows";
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
}: CsvGridProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyDocument } = useViewerSettings();
  const editing = edits !== null;
  const scroller = useRef<HTMLDivElement>(null);
  const rowHeight = Math.ceil(fontSize * lineHeight) + (editing ? 12 : 8);
  const windowed = useVirtualRows(shown.length, rowHeight, scroller, rowHeight);
  // Read-only rows are recycled as the view moves: each row element stays at its place in the
  // window and takes the texts of the row now there, so scrolling creates no elements. Fields
  // keep what is being typed, so while editing each row keeps its own.
  const drawn = header.length > DRAWN_COLUMNS ? header.slice(0, DRAWN_COLUMNS) : header;
  const columns = drawn.length + 1 + (editing ? 1 : 0);
  const cellStyle = { height: rowHeight };
  return (
    <div
      ref={scroller}
      onScroll={windowed.onScroll}
      className="csv-table min-h-0 flex-1 overflow-auto"
      style={{ fontSize, lineHeight, fontFamily: fontFamilyDocument }}
    >
      <table className="border-collapse text-left">
        <thead>
          <tr>
            <th className="sticky top-0 z-10 border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-2 text-right text-[var(--theme-text-muted)]">
              #
            </th>
            {drawn.map((name, column) => (
              <th
                key={column}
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
                      value={name}
                      onCommit={(text) => edits?.editCell(0, column, text)}
                      label={`header ${column + 1}`}
                      className="font-semibold"
                    />
                  ) : (
                    <span>{name}</span>
                  )}
                  {!editing && (
                    <span className="text-xs text-[var(--theme-text-muted)]">{arrow(column)}</span>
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
            ))}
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
          {windowed.padTop > 0 && <tr style={{ height: windowed.padTop }} />}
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
          {Array.from({ length: windowed.end - windowed.start }, (_, i) => {
            const index = shown.at(windowed.start + i);
            const cells = cellsOf(index);
            return (
              <tr
                key={editing ? index : i}
                className="group hover:bg-[var(--theme-bg-hover)]"
                style={cellStyle}
              >
                <td className="whitespace-nowrap border border-[var(--theme-border-primary)] px-2 text-right text-xs text-[var(--theme-text-muted)]">
                  {editing ? (
                    <>
                      <span className="group-hover:hidden">{windowed.start + i + 1}</span>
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
                    windowed.start + i + 1
                  )}
                </td>
                {drawn.map((_, column) => (
                  <td
                    key={column}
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
                ))}
                {editing && <td className="border border-[var(--theme-border-primary)]" />}
              </tr>
            );
          })}
          {windowed.padBottom > 0 && <tr style={{ height: windowed.padBottom }} />}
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
