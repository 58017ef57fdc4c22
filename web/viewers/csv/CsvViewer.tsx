import { useCallback, useMemo, useRef, useState, type PointerEvent, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { useRefusableCommit } from "../shared/EditRefusedNotice";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderDivider, ViewerHeader } from "../shared/ViewerHeader";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { compareCells, DelimitedRows } from "./delimited";
import {
  addDelimitedColumn,
  addDelimitedRow,
  deleteDelimitedColumn,
  deleteDelimitedRow,
  editDelimitedCell,
} from "./delimitedEdit";

export interface CsvViewerProps {
  content: string;
  fileName: string;
  delimiter?: string;
  formatLabel?: string;
  previewOnly?: boolean;
  onChange?: (content: string) => void;
  onToolbarControls?: (controls: ReactNode | null) => void;
}

type Direction = "asc" | "desc";

/** Body rows in display order, by their position in the body as read (edits address it). */
interface BodyOrder {
  length: number;
  at: (i: number) => number;
}

const NO_CELLS: string[] = [];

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

export function CsvViewer({
  content,
  fileName,
  delimiter = ",",
  formatLabel,
  previewOnly = false,
  onChange,
  onToolbarControls,
}: CsvViewerProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyDocument } = useViewerSettings();
  const label = formatLabel ?? (delimiter === "\t" ? "TSV" : "CSV");
  const editing = onChange !== undefined;

  const rows = useMemo(() => new DelimitedRows(content, delimiter), [content, delimiter]);
  const header = rows.count > 0 ? rows.cells(0) : NO_CELLS;
  const bodyCount = Math.max(0, rows.count - 1);
  const cellsOf = useCallback((index: number) => rows.cells(index + 1), [rows]);

  const [sortColumn, setSortColumn] = useState<number | null>(null);
  const [direction, setDirection] = useState<Direction | null>(null);
  const [filter, setFilter] = useState("");
  const [filterColumn, setFilterColumn] = useState<"all" | number>("all");

  // The body indices in display order; without a filter or a sort no row is read beyond those
  // drawn.
  const shown = useMemo((): BodyOrder => {
    const needle = filter.toLowerCase();
    const sorted = sortColumn !== null && direction !== null;
    if (needle === "" && !sorted) return { length: bodyCount, at: (i) => i };
    let list = Array.from({ length: bodyCount }, (_, i) => i);
    if (needle !== "") {
      list = list.filter((index) => {
        const cells = cellsOf(index);
        return filterColumn === "all"
          ? cells.some((cell) => cell.toLowerCase().includes(needle))
          : (cells[filterColumn] ?? "").toLowerCase().includes(needle);
      });
    }
    if (sorted) {
      const sign = direction === "asc" ? 1 : -1;
      list.sort(
        (a, b) => sign * compareCells(cellsOf(a)[sortColumn] ?? "", cellsOf(b)[sortColumn] ?? ""),
      );
    }
    return { length: list.length, at: (i) => list[i] };
  }, [bodyCount, cellsOf, filter, filterColumn, sortColumn, direction]);

  const columnName = (i: number) => (header[i] ? header[i] : `Col ${i + 1}`);

  const clickHeader = (column: number) => {
    if (editing) return;
    if (sortColumn !== column) {
      setSortColumn(column);
      setDirection("asc");
    } else if (direction === "asc") {
      setDirection("desc");
    } else if (direction === "desc") {
      setSortColumn(null);
      setDirection(null);
    } else {
      setDirection("asc");
    }
  };

  const { commit, notice } = useRefusableCommit(content, onChange);
  const editCell = (row: number, column: number, text: string) =>
    commit(() => editDelimitedCell(content, delimiter, row, column, text));
  const addColumn = () => commit(() => addDelimitedColumn(content, delimiter));
  const deleteColumn = (column: number) =>
    commit(() => deleteDelimitedColumn(content, delimiter, column));
  const addRow = () => commit(() => addDelimitedRow(content, delimiter));
  const deleteRow = (index: number) => commit(() => deleteDelimitedRow(content, delimiter, index));

  const count = (compact: boolean) =>
    filter !== ""
      ? t("viewers.csv.filteredCount", { filtered: shown.length, total: bodyCount })
      : compact
        ? `${bodyCount}r × ${header.length}c`
        : `${bodyCount} ${t("viewers.csv.rows", { count: bodyCount })} × ${header.length} ${t("viewers.csv.columns", { count: header.length })}`;

  const filterControls = (compact: boolean) => (
    <>
      <select
        className="rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 py-0.5 text-xs"
        value={String(filterColumn)}
        onChange={(e) => setFilterColumn(e.target.value === "all" ? "all" : Number(e.target.value))}
        aria-label={t("viewers.csv.allColumns")}
      >
        <option value="all">{t("viewers.csv.allColumns")}</option>
        {header.map((_, i) => (
          <option key={i} value={i}>
            {columnName(i)}
          </option>
        ))}
      </select>
      <input
        className="w-40 rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-2 py-0.5 text-xs"
        placeholder={t("viewers.csv.filterPlaceholder")}
        value={filter}
        onChange={(e) => setFilter(e.target.value)}
      />
      {filter !== "" && (
        <button
          type="button"
          className="text-xs text-[var(--theme-text-muted)] hover:text-[var(--theme-text-primary)]"
          title={t("viewers.csv.clearFilter")}
          onClick={() => setFilter("")}
        >
          ✕
        </button>
      )}
      <HeaderDivider />
      <span className="csv-count text-xs text-[var(--theme-text-muted)]">{count(compact)}</span>
    </>
  );

  useToolbarControls(
    rows.count > 0 ? onToolbarControls : undefined,
    previewOnly,
    () => filterControls(true),
    [filter, filterColumn, header, shown.length, bodyCount, t],
  );

  const scroller = useRef<HTMLDivElement>(null);
  const rowHeight = Math.ceil(fontSize * lineHeight) + (editing ? 12 : 8);
  const windowed = useVirtualRows(shown.length, rowHeight, scroller, rowHeight);
  // Read-only rows are recycled as the view moves: each row element stays at its place in the
  // window and takes the texts of the row now there, so scrolling creates no elements. Fields
  // keep what is being typed, so while editing each row keeps its own.

  let table: ReactNode;
  if (rows.count === 0) {
    table = (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.csv.empty")}
      </div>
    );
  } else {
    const columns = header.length + 1 + (editing ? 1 : 0);
    const cellStyle = { height: rowHeight };
    table = (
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
              {header.map((name, column) => (
                <th
                  key={column}
                  className={
                    "group sticky top-0 z-10 whitespace-nowrap border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-2 font-semibold" +
                    (editing ? "" : " cursor-pointer hover:bg-[var(--theme-bg-hover)]")
                  }
                  title={t("viewers.csv.sortByColumn", { column: columnName(column) })}
                  onClick={() => clickHeader(column)}
                  style={cellStyle}
                >
                  <span className="flex items-center gap-1">
                    {editing ? (
                      <CellField
                        value={name}
                        onCommit={(text) => editCell(0, column, text)}
                        label={`header ${column + 1}`}
                        className="font-semibold"
                      />
                    ) : (
                      <span>{name}</span>
                    )}
                    {!editing && (
                      <span className="text-xs text-[var(--theme-text-muted)]">
                        {sortColumn === column && direction === "asc"
                          ? "↑"
                          : sortColumn === column && direction === "desc"
                            ? "↓"
                            : "↕"}
                      </span>
                    )}
                    {editing && (
                      <button
                        type="button"
                        className="invisible text-xs text-[var(--theme-error)] group-hover:visible"
                        title={t("viewers.csv.deleteColumn")}
                        onClick={() => deleteColumn(column)}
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
                  {...pressed(addColumn)}
                >
                  +
                </th>
              )}
            </tr>
          </thead>
          <tbody>
            {windowed.padTop > 0 && <tr style={{ height: windowed.padTop }} />}
            {shown.length === 0 && filter !== "" && (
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
                          onClick={() => deleteRow(index)}
                        >
                          ✕
                        </button>
                      </>
                    ) : (
                      windowed.start + i + 1
                    )}
                  </td>
                  {header.map((_, column) => (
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
                          onCommit={(text) => editCell(index + 1, column, text)}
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
            {...pressed(addRow)}
          >
            {"+ "}
            {t("viewers.csv.addRow")}
          </button>
        )}
      </div>
    );
  }

  if (previewOnly) {
    return (
      <div className="csv-viewer flex h-full min-h-0 flex-col">
        {notice}
        {table}
      </div>
    );
  }
  return (
    <div className="csv-viewer flex h-full min-h-0 flex-col">
      <ViewerHeader label={label} fileName={fileName}>
        {rows.count > 0 ? filterControls(false) : undefined}
      </ViewerHeader>
      {table}
    </div>
  );
}
