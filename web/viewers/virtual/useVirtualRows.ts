import { useCallback, useLayoutEffect, useState, type RefObject, type UIEvent } from "react";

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
  const [scrollTop, setScrollTop] = useState(0);
  const [viewHeight, setViewHeight] = useState(0);

  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const measure = () => setViewHeight(element.clientHeight);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [scroller]);

  const onScroll = useCallback((event: UIEvent<HTMLElement>) => {
    setScrollTop(event.currentTarget.scrollTop);
  }, []);

  // Without a layout (a test document, a hidden pane) the window's height stands in.
  const height =
    viewHeight > 0 ? viewHeight : typeof window !== "undefined" ? window.innerHeight : 800;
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
