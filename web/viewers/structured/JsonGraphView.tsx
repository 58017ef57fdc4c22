import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
} from "react";
import { useTranslation } from "react-i18next";
import { stepZoom } from "../shared/backgrounds";
import { HeaderButton } from "../shared/ViewerHeader";
import type { DataTreeNode } from "./dataTree";
import { GRAPH, layoutDataGraph, type GraphBoxLayout, type GraphLayout } from "./graphLayout";

export interface JsonGraphViewProps {
  data: DataTreeNode[];
}

const MIN_SCALE = 0.15;
const MAX_SCALE = 2.5;
const RING_MS = 1200;
// Below this scale the rows are too small to read and are left out, so a fitted large graph stays light.
const TEXT_SCALE = 0.35;

interface Pan {
  x: number;
  y: number;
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

function subtreeRect(layout: GraphLayout, id: string) {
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

function edgePath(
  from: GraphBoxLayout,
  row: number,
  to: GraphBoxLayout,
  collapsed: boolean,
): string {
  const sx = from.x + from.width;
  const sy = collapsed ? from.y + 15 : from.y + GRAPH.headerHeight + row * GRAPH.rowHeight + 13;
  const ex = to.x;
  const ey = to.y + 15;
  const mx = (sx + ex) / 2;
  return `M ${sx} ${sy} C ${mx} ${sy}, ${mx} ${ey}, ${ex} ${ey}`;
}

/** Boxes joined by curves, with zoom, pan, collapse and focus. */
export function JsonGraphView({ data }: JsonGraphViewProps) {
  const { t } = useTranslation("viewers");
  const layout = useMemo(() => layoutDataGraph(data), [data]);
  const viewRef = useRef<HTMLDivElement>(null);
  const [pan, setPan] = useState<Pan>({ x: 0, y: 0 });
  const [scale, setScale] = useState(1);
  const [dragging, setDragging] = useState(false);
  const dragStart = useRef<{ x: number; y: number; pan: Pan } | null>(null);
  const [collapsed, setCollapsed] = useState<Set<string>>(new Set());
  const [highlighted, setHighlighted] = useState<string | null>(null);
  const [viewSize, setViewSize] = useState({ width: 0, height: 0 });

  const measure = useCallback(() => {
    const view = viewRef.current;
    return { width: view?.clientWidth ?? 0, height: view?.clientHeight ?? 0 };
  }, []);

  useLayoutEffect(() => {
    const view = viewRef.current;
    if (!view) return;
    const update = () => setViewSize(measure());
    update();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(update);
    observer.observe(view);
    return () => observer.disconnect();
  }, [measure]);

  const fit = useCallback(() => {
    const view = measure();
    if (view.width === 0 || view.height === 0) return;
    const placed = fitRect(
      { x: 0, y: 0, width: layout.totalWidth, height: layout.totalHeight },
      view,
      1.2,
    );
    setScale(placed.scale);
    setPan(placed.pan);
  }, [layout, measure]);

  // A new graph starts from the origin, unscaled and fully open; the fit then places it.
  useEffect(() => {
    setPan({ x: 0, y: 0 });
    setScale(1);
    setCollapsed(new Set());
    const timer = setTimeout(fit, 50);
    return () => clearTimeout(timer);
  }, [layout, fit]);

  useEffect(() => {
    if (highlighted === null) return;
    const timer = setTimeout(() => setHighlighted(null), RING_MS);
    return () => clearTimeout(timer);
  }, [highlighted]);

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

  const focus = (id: string) => {
    const view = measure();
    if (view.width > 0 && view.height > 0) {
      const placed = fitRect(subtreeRect(layout, id), view, 1.5);
      setScale(placed.scale);
      setPan(placed.pan);
    }
    setHighlighted(id);
  };

  const toggle = (id: string) =>
    setCollapsed((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    if ((event.target as HTMLElement).closest("[data-no-drag]")) return;
    dragStart.current = { x: event.clientX, y: event.clientY, pan };
    setDragging(true);
  };
  const onMouseMove = (event: MouseEvent) => {
    const start = dragStart.current;
    if (!start) return;
    setPan({ x: start.pan.x + event.clientX - start.x, y: start.pan.y + event.clientY - start.y });
  };
  const endDrag = () => {
    dragStart.current = null;
    setDragging(false);
  };

  // Only boxes near the view are drawn; a large document has tens of thousands.
  const boxes = useMemo(() => Object.values(layout.boxes), [layout]);
  // Only what lies near the view is drawn; a large document has tens of thousands of boxes and edges.
  const area = useMemo(() => {
    // Before the view is measured (or without a layout) the window's size stands in.
    const width = viewSize.width || window.innerWidth;
    const height = viewSize.height || window.innerHeight;
    const margin = 200;
    return {
      left: (-pan.x - margin) / scale,
      top: (-pan.y - margin) / scale,
      right: (width - pan.x + margin) / scale,
      bottom: (height - pan.y + margin) / scale,
    };
  }, [pan, scale, viewSize]);
  const visible = useMemo(
    () =>
      boxes.filter(
        (box) =>
          box.x < area.right &&
          box.x + box.width > area.left &&
          box.y < area.bottom &&
          box.y + box.height > area.top,
      ),
    [boxes, area],
  );
  const edges = useMemo(
    () =>
      layout.edges.filter((edge) => {
        const from = layout.boxes[edge.fromId];
        const to = layout.boxes[edge.toId];
        // The curve runs between its two ends.
        const start = collapsed.has(edge.fromId)
          ? from.y
          : from.y + GRAPH.headerHeight + edge.fromRow * GRAPH.rowHeight;
        const top = Math.min(start, to.y);
        const bottom = Math.max(start + GRAPH.rowHeight, to.y + GRAPH.headerHeight);
        return (
          from.x + from.width < area.right &&
          to.x > area.left &&
          top < area.bottom &&
          bottom > area.top
        );
      }),
    [layout, area, collapsed],
  );

  return (
    <div className="json-graph-view relative flex min-h-0 flex-1 flex-col">
      <div className="absolute right-3 top-3 z-10 flex items-center gap-1 rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-1 py-0.5 text-xs shadow">
        <HeaderButton title={t("viewers.json.expandAll")} onClick={() => setCollapsed(new Set())}>
          ▼
        </HeaderButton>
        <HeaderButton
          title={t("viewers.json.collapseAll")}
          onClick={() => setCollapsed(new Set(layout.collapsibleIds))}
        >
          ▶
        </HeaderButton>
        <HeaderButton onClick={() => setScale((s) => stepZoom(s, -0.15, MIN_SCALE, MAX_SCALE))}>
          −
        </HeaderButton>
        <span className="graph-zoom w-10 text-center text-[var(--theme-text-secondary)]">
          {Math.round(scale * 100)}%
        </span>
        <HeaderButton onClick={() => setScale((s) => stepZoom(s, 0.15, MIN_SCALE, MAX_SCALE))}>
          +
        </HeaderButton>
        <HeaderButton title="Fit" onClick={fit}>
          Fit
        </HeaderButton>
      </div>
      <div
        ref={viewRef}
        className="graph-canvas min-h-0 flex-1 overflow-hidden bg-[var(--theme-bg-primary)]"
        style={{ cursor: dragging ? "grabbing" : "grab" }}
        onMouseDown={onMouseDown}
        onMouseMove={onMouseMove}
        onMouseUp={endDrag}
        onMouseLeave={endDrag}
        data-testid="graph-canvas"
      >
        <div
          style={{
            width: layout.totalWidth,
            height: layout.totalHeight,
            transform: `translate(${pan.x}px, ${pan.y}px) scale(${scale})`,
            transformOrigin: "0 0",
            position: "relative",
          }}
        >
          <svg
            width={layout.totalWidth}
            height={layout.totalHeight}
            className="absolute left-0 top-0"
            aria-hidden="true"
          >
            {edges.map((edge) => {
              const from = layout.boxes[edge.fromId];
              const to = layout.boxes[edge.toId];
              return (
                <path
                  key={`${edge.fromId}-${edge.toId}`}
                  d={edgePath(from, edge.fromRow, to, collapsed.has(edge.fromId))}
                  fill="none"
                  stroke="var(--theme-border-primary)"
                  strokeWidth={1.5}
                  opacity={0.6}
                />
              );
            })}
          </svg>
          {visible.map((box) => (
            <GraphBox
              key={box.id}
              box={box}
              collapsed={collapsed.has(box.id)}
              highlighted={highlighted === box.id}
              onToggle={() => toggle(box.id)}
              onFocusChild={focus}
              rows={scale >= TEXT_SCALE}
              area={area}
            />
          ))}
        </div>
      </div>
    </div>
  );
}

function GraphBox({
  box,
  collapsed,
  highlighted,
  onToggle,
  onFocusChild,
  rows,
  area,
}: {
  area: { top: number; bottom: number };
  box: GraphBoxLayout;
  collapsed: boolean;
  highlighted: boolean;
  onToggle: () => void;
  onFocusChild: (id: string) => void;
  rows: boolean;
}) {
  const hasEntries = box.inlineEntries.length > 0;
  // A box of many thousand rows draws only those near the view.
  const rowTop = box.y + GRAPH.headerHeight;
  const first = Math.max(0, Math.floor((area.top - rowTop) / GRAPH.rowHeight));
  const last = Math.min(
    box.inlineEntries.length,
    Math.ceil((area.bottom - rowTop) / GRAPH.rowHeight),
  );
  const childIdOfRow = new Map<number, string>();
  let next = 0;
  box.node.children?.forEach((child, row) => {
    if (child.children && child.children.length > 0) childIdOfRow.set(row, box.childBoxIds[next++]);
  });
  return (
    <div
      className="graph-box absolute overflow-hidden rounded border bg-[var(--theme-bg-secondary)] font-mono text-xs"
      style={{
        left: box.x,
        top: box.y,
        width: box.width,
        height: collapsed ? GRAPH.headerHeight : box.height,
        borderColor: highlighted ? "var(--theme-accent-primary)" : "var(--theme-border-primary)",
        boxShadow: highlighted ? "0 0 0 3px var(--theme-accent-primary)" : undefined,
      }}
      data-box-id={box.id}
    >
      <div
        className={
          "flex items-center gap-1 border-b border-[var(--theme-border-primary)] px-3" +
          (hasEntries ? " cursor-pointer" : "")
        }
        style={{ height: GRAPH.headerHeight }}
        onClick={hasEntries ? onToggle : undefined}
        data-no-drag
      >
        {hasEntries && <span className="w-3 text-[10px]">{collapsed ? "▶" : "▼"}</span>}
        <span className="truncate font-semibold text-[var(--theme-accent-text)]">
          {box.node.key}
        </span>
        <span className="ml-auto shrink-0 whitespace-pre text-[var(--theme-text-muted)]">
          {box.node.type === "array" ? "[ ]" : "{ }"}
          {"  "}
          {box.node.childCount ?? 0}
        </span>
      </div>
      {!collapsed && rows && first > 0 && <div style={{ height: first * GRAPH.rowHeight }} />}
      {!collapsed &&
        rows &&
        box.inlineEntries.slice(first, last).map((entry, i) => {
          const row = first + i;
          const childId = childIdOfRow.get(row);
          return (
            <div
              key={row}
              className={
                "flex items-center gap-1 truncate px-3" +
                (childId ? " cursor-pointer hover:bg-[var(--theme-bg-hover)]" : "")
              }
              style={{ height: GRAPH.rowHeight }}
              onClick={childId ? () => onFocusChild(childId) : undefined}
              data-no-drag={childId ? true : undefined}
            >
              <span className="text-[var(--theme-text-secondary)]">{entry.key}</span>
              <span className="text-[var(--theme-text-muted)]">:</span>
              <span
                className={"truncate" + (childId ? " underline decoration-dotted" : "")}
                style={{ color: entry.color }}
              >
                {entry.value}
              </span>
              {childId && <span className="ml-auto text-[var(--theme-text-muted)]">→</span>}
            </div>
          );
        })}
    </div>
  );
}
