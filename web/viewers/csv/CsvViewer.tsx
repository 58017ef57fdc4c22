import { useCallback, useMemo, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useToolbarControls } from "../shared/useToolbarControls";
import { HeaderDivider, ViewerHeader } from "../shared/ViewerHeader";
import { CsvGrid, DRAWN_COLUMNS } from "./CsvGrid";
import { DelimitedRows } from "./delimited";
import { useDelimitedEdits } from "./useDelimitedEdits";
import { useRowOrder } from "./useRowOrder";

export interface CsvViewerProps {
  content: string;
  fileName: string;
  delimiter?: string;
  formatLabel?: string;
  previewOnly?: boolean;
  onChange?: (content: string) => void;
  onToolbarControls?: (controls: ReactNode | null) => void;
}

const NO_CELLS: string[] = [];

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
  const label = formatLabel ?? (delimiter === "\t" ? "TSV" : "CSV");
  const editing = onChange !== undefined;

  const rows = useMemo(() => new DelimitedRows(content, delimiter), [content, delimiter]);
  const header = rows.count > 0 ? rows.cells(0) : NO_CELLS;
  const bodyCount = Math.max(0, rows.count - 1);
  const cellsOf = useCallback((index: number) => rows.cells(index + 1), [rows]);
  const { shown, clickHeader, arrow, filter, setFilter, filterColumn, setFilterColumn } =
    useRowOrder(bodyCount, cellsOf, editing);
  const edits = useDelimitedEdits(content, delimiter, onChange);

  const columnName = (i: number) => (header[i] ? header[i] : `Col ${i + 1}`);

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

  const table =
    rows.count === 0 ? (
      <div className="flex flex-1 items-center justify-center text-[var(--theme-text-muted)]">
        {t("viewers.csv.empty")}
      </div>
    ) : (
      <>
        {header.length > DRAWN_COLUMNS && (
          <div
            role="status"
            className="csv-columns-cut shrink-0 border-b border-[var(--theme-border-primary)] px-3 py-1 text-xs text-[var(--theme-warning)]"
          >
            {t("viewers.csv.columnsCut", { shown: DRAWN_COLUMNS, total: header.length })}
          </div>
        )}
        <CsvGrid
          header={header}
          shown={shown}
          cellsOf={cellsOf}
          columnName={columnName}
          edits={editing ? edits : null}
          onHeaderClick={clickHeader}
          arrow={arrow}
          filtered={filter !== ""}
          content={content}
        />
      </>
    );

  if (previewOnly) {
    return (
      <div className="csv-viewer flex h-full min-h-0 flex-col">
        {edits.notice}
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
