import { useCallback, useState, type RefObject, type UIEvent } from "react";
import { useResizeObserved } from "../shared/useResizeObserved";

export interface VirtualWindow {
  /** First row drawn. */
  start: number;
  /** One past the last row drawn. */
  end: number;
  /** Space standing for the rows above and below the drawn ones, in pixels. */
  padTop: number;
  padBottom: number;
  onScroll: (event: UIEvent<HTMLElement>) => void;
}

const OVERSCAN = 20;

/**
 * The scroller's offset and height, followed as it scrolls and resizes; the offset in whole
 * `step`s, so that a view scrolled by less than a step draws nothing anew.
 */
function useViewport(scroller: RefObject<HTMLElement | null>, step = 1) {
  const [scrollTop, setScrollTop] = useState(0);
  const [viewHeight, setViewHeight] = useState(0);

  useResizeObserved(scroller, (element) => setViewHeight(element.clientHeight));

  const onScroll = useCallback(
    (event: UIEvent<HTMLElement>) => {
      setScrollTop(Math.floor(event.currentTarget.scrollTop / step) * step);
    },
    [step],
  );

  // Without a layout (a test document, a hidden pane) the window's height stands in.
  const height =
    viewHeight > 0 ? viewHeight : typeof window !== "undefined" ? window.innerHeight : 800;
  return { scrollTop, height, onScroll };
}

/**
 * Rows of one fixed height in a scrolling element: only those in view (and a margin) are drawn, so
 * a list of a hundred thousand rows costs what a screenful does.
 */
export function useVirtualRows(
  count: number,
  rowHeight: number,
  scroller: RefObject<HTMLElement | null>,
  /** Height taken inside the scroller above the rows (a sticky header, for instance). */
  offset = 0,
  /** Rows drawn beyond each edge of the view. */
  overscan = OVERSCAN,
): VirtualWindow {
  // The window moves half an overscan at a time: while the view scrolls within it the rows drawn
  // stay as they are, and nothing renders again (a wheel step is a few rows).
  const step = Math.max(1, rowHeight * Math.floor(overscan / 2));
  const { scrollTop, height, onScroll } = useViewport(scroller, step);
  const first = Math.max(0, Math.floor((scrollTop - offset) / rowHeight) - overscan);
  const start = Math.min(first, count);
  const end = Math.min(count, Math.ceil((scrollTop - offset + height) / rowHeight) + overscan);
  return {
    start,
    end: Math.max(start, end),
    padTop: start * rowHeight,
    padBottom: Math.max(0, count - Math.max(start, end)) * rowHeight,
    onScroll,
  };
}

/** The first row whose bottom lies below `y`. */
function rowAt(tops: readonly number[], y: number): number {
  let low = 0;
  let high = tops.length - 1;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (tops[mid + 1] <= y) low = mid + 1;
    else high = mid;
  }
  return low;
}

/**
 * `useVirtualRows` for rows of their own heights: row i spans `tops[i]` to `tops[i + 1]` (so
 * `tops` holds one entry more than there are rows).
 */
export function useSizedRows(
  tops: readonly number[],
  scroller: RefObject<HTMLElement | null>,
  offset = 0,
  overscan = OVERSCAN,
): VirtualWindow {
  const { scrollTop, height, onScroll } = useViewport(scroller);
  const count = tops.length - 1;
  const total = tops[count];
  const start = Math.max(0, Math.min(count, rowAt(tops, scrollTop - offset)) - overscan);
  const last = rowAt(tops, scrollTop - offset + height);
  const end = Math.max(start, Math.min(count, last + 1 + overscan));
  return { start, end, padTop: tops[start], padBottom: total - tops[end], onScroll };
}
