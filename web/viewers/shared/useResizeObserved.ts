import { useLayoutEffect, useRef, type RefObject } from "react";

/** Calls `measure` with the element once it is laid out, and again whenever its size changes. */
export function useResizeObserved<E extends HTMLElement>(
  ref: RefObject<E | null>,
  measure: (element: E) => void,
): void {
  const latest = useRef(measure);
  useLayoutEffect(() => {
    latest.current = measure;
  });
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const update = () => latest.current(element);
    update();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(update);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref]);
}
