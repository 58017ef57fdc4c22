import { useMemo, useState } from "react";
import { compareCells } from "./delimited";

type Direction = "asc" | "desc";

/** Body rows in display order, by their position in the body as read (edits address it). */
export interface BodyOrder {
  length: number;
  at: (i: number) => number;
}

/**
 * The sort and the filter of a table's body rows: a header click steps its column through
 * ascending, descending and file order (not while editing, where rows stay as written).
 */
export function useRowOrder(
  bodyCount: number,
  cellsOf: (index: number) => string[],
  editing: boolean,
) {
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

  /** The arrow a column's header shows. */
  const arrow = (column: number) =>
    sortColumn === column && direction === "asc"
      ? "↑"
      : sortColumn === column && direction === "desc"
        ? "↓"
        : "↕";

  return { shown, clickHeader, arrow, filter, setFilter, filterColumn, setFilterColumn };
}
