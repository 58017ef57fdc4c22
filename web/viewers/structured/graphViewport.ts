// Where the graph's canvas stands in its view: fitting a rectangle into the view, and the part of
// the canvas near the view, which is all that is drawn.
import { GRAPH, type GraphBoxLayout, type GraphLayout } from "./graphLayout";

export const MIN_SCALE = 0.15;
export const MAX_SCALE = 2.5;

export interface Pan {
  x: number;
  y: number;
}

/** The canvas rectangle, in unscaled pixels, that is drawn. */
export interface CanvasArea {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** Where a span of `length` (from `start`) goes on an axis of `size`: centred when it fits, else
 *  from its start, so a graph too large even at the smallest scale shows its root, not empty canvas. */
function place(start: number, length: number, size: number, scale: number): number {
  return length * scale <= size ? size / 2 - (start + length / 2) * scale : -start * scale;
}

/** The scale and offset that show a rectangle in a view, the scale kept within the zoom range. */
export function fitRect(
  rect: { x: number; y: number; width: number; height: number },
  view: { width: number; height: number },
  cap: number,
): { scale: number; pan: Pan } {
  const wanted = Math.min(view.width / rect.width, view.height / rect.height, cap) * 0.9;
  const scale = Math.min(MAX_SCALE, Math.max(MIN_SCALE, wanted));
  return {
    scale,
    pan: {
      x: place(rect.x, rect.width, view.width, scale),
      y: place(rect.y, rect.height, view.height, scale),
    },
  };
}

/** The box and all its descendants, with a margin around them. */
export function subtreeRect(layout: GraphLayout, id: string) {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  const stack = [id];
  while (stack.length > 0) {
    const box = layout.boxes[stack.pop()!];
    left = Math.min(left, box.x);
    top = Math.min(top, box.y);
    right = Math.max(right, box.x + box.width);
    bottom = Math.max(bottom, box.y + box.height);
    stack.push(...box.childBoxIds);
  }
  const margin = 40;
  return {
    x: left - margin,
    y: top - margin,
    width: right - left + 2 * margin,
    height: bottom - top + 2 * margin,
  };
}

/** The canvas near a view of `size` at this pan and scale. */
export function areaInView(pan: Pan, scale: number, size: { width: number; height: number }) {
  // Before the view is measured (or without a layout) the window's size stands in.
  const width = size.width || window.innerWidth;
  const height = size.height || window.innerHeight;
  const margin = 200;
  return {
    left: (-pan.x - margin) / scale,
    top: (-pan.y - margin) / scale,
    right: (width - pan.x + margin) / scale,
    bottom: (height - pan.y + margin) / scale,
  };
}

export function boxesIn(boxes: GraphBoxLayout[], area: CanvasArea): GraphBoxLayout[] {
  return boxes.filter(
    (box) =>
      box.x < area.right &&
      box.x + box.width > area.left &&
      box.y < area.bottom &&
      box.y + box.height > area.top,
  );
}

export function edgesIn(layout: GraphLayout, area: CanvasArea, collapsed: ReadonlySet<string>) {
  return layout.edges.filter((edge) => {
    const from = layout.boxes[edge.fromId];
    const to = layout.boxes[edge.toId];
    // The curve runs between its two ends.
    const start = collapsed.has(edge.fromId)
      ? from.y
      : from.y + GRAPH.headerHeight + edge.fromRow * GRAPH.rowHeight;
    const top = Math.min(start, to.y);
    const bottom = Math.max(start + GRAPH.rowHeight, to.y + GRAPH.headerHeight);
    return (
      from.x + from.width < area.right && to.x > area.left && top < area.bottom && bottom > area.top
    );
  });
}
