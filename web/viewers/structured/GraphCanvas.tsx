import { useMemo } from "react";
import { GRAPH, type GraphBoxLayout, type GraphLayout } from "./graphLayout";
import { boxesIn, edgesIn, type CanvasArea, type Pan } from "./graphViewport";

// Below this scale the rows are too small to read and are left out, so a fitted large graph stays light.
const TEXT_SCALE = 0.35;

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

/** The graph's boxes and curves near the view, under the view's pan and scale. */
export function GraphCanvas({
  layout,
  pan,
  scale,
  area,
  collapsed,
  highlighted,
  onToggle,
  onFocusChild,
}: {
  layout: GraphLayout;
  pan: Pan;
  scale: number;
  area: CanvasArea;
  collapsed: ReadonlySet<string>;
  highlighted: string | null;
  onToggle: (id: string) => void;
  onFocusChild: (id: string) => void;
}) {
  const boxes = useMemo(() => Object.values(layout.boxes), [layout]);
  const visible = useMemo(() => boxesIn(boxes, area), [boxes, area]);
  const edges = useMemo(() => edgesIn(layout, area, collapsed), [layout, area, collapsed]);
  return (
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
          onToggle={() => onToggle(box.id)}
          onFocusChild={onFocusChild}
          rows={scale >= TEXT_SCALE}
          area={area}
        />
      ))}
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
