import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { useResizeObserved } from "../shared/useResizeObserved";

/** Columns drawn beyond each side of the view. */
const OVERSCAN = 4;
/** A column's width until one has been drawn. */
const FIRST_GUESS = 120;

export interface ColumnWindow {
  /** The columns drawn, ascending: those near the view, and the one kept. */
  columns: number[];
  /**
   * Width standing for the columns left out: `gaps[i]` before `columns[i]`, the last entry after
   * the last column drawn.
   */
  gaps: number[];
  /** Follows the scroller; measures the columns drawn first. */
  onScroll: () => void;
}

interface Range {
  start: number;
  end: number;
}

/**
 * The columns of a wide table near the scroller's view, as the rows are: a row drawing all of an
 * export's hundred columns took half a second a wheel step. Widths are learned from the header
 * cells (marked `data-column`) each time they are drawn; a column never drawn counts as the mean
 * of the first ones drawn. That guess stays: were it to move, the gap standing for the columns
 * left of the view would change width under the view. `keep` is drawn wherever the view is (a
 * field being edited).
 */
export function useColumnWindow(
  count: number,
  scroller: RefObject<HTMLElement | null>,
  headerRow: RefObject<HTMLTableRowElement | null>,
  keep: number | null,
): ColumnWindow {
  const widths = useRef<number[]>([]);
  const guess = useRef(FIRST_GUESS);
  const guessed = useRef(false);
  // Where the columns begin inside the scroller (the row numbers come first).
  const leading = useRef(0);
  // Until the first layout, the columns a window's width of guessed ones shows.
  const [range, setRange] = useState<Range>(() => ({
    start: 0,
    end: Math.min(count, Math.ceil(viewWidth(null) / FIRST_GUESS) + OVERSCAN),
  }));
  const latest = useRef(range);
  latest.current = range;

  const measure = useCallback(() => {
    const row = headerRow.current;
    if (!row) return;
    // From the boxes on screen: the header's cells are sticky, so their offsets are not the table's.
    const origin = row.getBoundingClientRect().left;
    const left = (el: Element) => el.getBoundingClientRect().left;
    const first = row.children[1];
    if (first) leading.current = left(first) - origin;
    for (const cell of row.querySelectorAll<HTMLElement>("[data-column]")) {
      const next = cell.nextElementSibling;
      const width = next ? left(next) - left(cell) : cell.getBoundingClientRect().width;
      // Nothing is laid out in a hidden pane: keep what was learned.
      if (width > 0) widths.current[Number(cell.dataset.column)] = width;
    }
    const known = widths.current.filter((w) => w > 0);
    if (!guessed.current && known.length > 0) {
      guessed.current = true;
      guess.current = known.reduce((sum, w) => sum + w, 0) / known.length;
    }
  }, [headerRow]);

  // A column's width: as last drawn, else the guess.
  const widthOf = useCallback((c: number) => widths.current[c] || guess.current, []);

  const follow = useCallback(() => {
    const el = scroller.current;
    const { start, end } = latest.current;
    const left = (el?.scrollLeft ?? 0) - leading.current;
    const view = visible(count, left, viewWidth(el), widthOf);
    // Within the columns drawn nothing renders again.
    if (start <= view.start && view.end <= end && end <= count) return;
    // Scrolling on from the columns drawn, the margin goes ahead, so that each new window
    // lasts twice as long; after a jump it is split.
    const onward = view.start < end && view.end > start;
    const ahead = onward ? 2 * OVERSCAN - 1 : OVERSCAN;
    const behind = onward ? 1 : OVERSCAN;
    const right = !onward || view.end > end;
    setRange({
      start: Math.max(0, view.start - (right ? behind : ahead)),
      end: Math.min(count, Math.max(view.end, view.start + 1) + (right ? ahead : behind)),
    });
  }, [count, scroller, widthOf]);

  const onScroll = useCallback(() => {
    measure();
    follow();
  }, [measure, follow]);

  // Once drawn, the true widths may show more of the view than was drawn.
  useLayoutEffect(() => {
    measure();
    follow();
  });
  useResizeObserved(scroller, follow);

  const columns: number[] = [];
  for (let c = range.start; c < Math.min(range.end, count); c++) columns.push(c);
  if (keep !== null && keep < count && !columns.includes(keep)) {
    columns.push(keep);
    columns.sort((a, b) => a - b);
  }
  const gaps: number[] = [];
  let next = 0;
  for (const c of [...columns, count]) {
    let gap = 0;
    for (; next < c; next++) gap += widthOf(next);
    gaps.push(gap);
    next = c + 1;
  }
  return { columns, gaps, onScroll };
}

// Without a layout (a test document, a hidden pane) the window's width stands in.
function viewWidth(el: HTMLElement | null): number {
  if (el && el.clientWidth > 0) return el.clientWidth;
  return typeof window !== "undefined" ? window.innerWidth : 1000;
}

/** The columns a view `width` wide shows from `left` on, in the columns' own space. */
function visible(
  count: number,
  left: number,
  width: number,
  widthOf: (c: number) => number,
): Range {
  const right = left + width;
  let start = count;
  let end = count;
  let x = 0;
  for (let c = 0; c < count; c++) {
    const next = x + widthOf(c);
    if (start === count && next > left) start = c;
    if (x >= right) {
      end = c;
      break;
    }
    x = next;
  }
  return { start: Math.min(start, end), end };
}
