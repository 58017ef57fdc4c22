import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { MouseEvent } from "react";
import { stepZoom } from "../shared/backgrounds";
import { useResizeObserved } from "../shared/useResizeObserved";
import type { GraphLayout } from "./graphLayout";
import { areaInView, fitRect, MAX_SCALE, MIN_SCALE, type Pan } from "./graphViewport";

/**
 * The pan and scale of a graph's view: fitted 50 ms after each new layout, zoomed by the wheel
 * and the buttons, dragged by the background, and focused on a part of the canvas.
 */
export function useGraphViewport(layout: GraphLayout) {
  const viewRef = useRef<HTMLDivElement>(null);
  const [pan, setPan] = useState<Pan>({ x: 0, y: 0 });
  const [scale, setScale] = useState(1);
  const [dragging, setDragging] = useState(false);
  const dragStart = useRef<{ x: number; y: number; pan: Pan } | null>(null);
  const [viewSize, setViewSize] = useState({ width: 0, height: 0 });

  const measure = useCallback(() => {
    const view = viewRef.current;
    return { width: view?.clientWidth ?? 0, height: view?.clientHeight ?? 0 };
  }, []);

  useResizeObserved(viewRef, (view) =>
    setViewSize({ width: view.clientWidth, height: view.clientHeight }),
  );

  const show = useCallback(
    (rect: Parameters<typeof fitRect>[0], cap: number) => {
      const view = measure();
      if (view.width === 0 || view.height === 0) return;
      const placed = fitRect(rect, view, cap);
      setScale(placed.scale);
      setPan(placed.pan);
    },
    [measure],
  );

  const fit = useCallback(
    () => show({ x: 0, y: 0, width: layout.totalWidth, height: layout.totalHeight }, 1.2),
    [layout, show],
  );
  const focusOn = useCallback((rect: Parameters<typeof fitRect>[0]) => show(rect, 1.5), [show]);
  const zoomBy = (step: number) => setScale((s) => stepZoom(s, step, MIN_SCALE, MAX_SCALE));

  // A new graph starts from the origin, unscaled; the fit then places it.
  useEffect(() => {
    setPan({ x: 0, y: 0 });
    setScale(1);
    const timer = setTimeout(fit, 50);
    return () => clearTimeout(timer);
  }, [layout, fit]);

  // A native listener: React's wheel listener is passive and cannot keep the page from scrolling.
  useEffect(() => {
    const view = viewRef.current;
    if (!view) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      setScale((s) => stepZoom(s, event.deltaY > 0 ? -0.08 : 0.08, MIN_SCALE, MAX_SCALE));
    };
    view.addEventListener("wheel", onWheel, { passive: false });
    return () => view.removeEventListener("wheel", onWheel);
  }, []);

  const endDrag = () => {
    dragStart.current = null;
    setDragging(false);
  };
  const dragHandlers = {
    onMouseDown: (event: MouseEvent) => {
      if (event.button !== 0) return;
      if ((event.target as HTMLElement).closest("[data-no-drag]")) return;
      dragStart.current = { x: event.clientX, y: event.clientY, pan };
      setDragging(true);
    },
    onMouseMove: (event: MouseEvent) => {
      const start = dragStart.current;
      if (!start) return;
      setPan({
        x: start.pan.x + event.clientX - start.x,
        y: start.pan.y + event.clientY - start.y,
      });
    },
    onMouseUp: endDrag,
    onMouseLeave: endDrag,
  };

  // Only what lies near the view is drawn; a large document has tens of thousands of boxes and edges.
  const area = useMemo(() => areaInView(pan, scale, viewSize), [pan, scale, viewSize]);

  return { viewRef, pan, scale, dragging, area, fit, focusOn, zoomBy, dragHandlers };
}
