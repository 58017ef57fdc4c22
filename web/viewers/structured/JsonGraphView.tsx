import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { HeaderButton } from "../shared/ViewerHeader";
import type { DataTreeNode } from "./dataTree";
import { GraphCanvas } from "./GraphCanvas";
import { layoutDataGraph } from "./graphLayout";
import { subtreeRect } from "./graphViewport";
import { useGraphViewport } from "./useGraphViewport";

export interface JsonGraphViewProps {
  data: DataTreeNode[];
}

const RING_MS = 1200;

/** Boxes joined by curves, with zoom, pan, collapse and focus. */
export function JsonGraphView({ data }: JsonGraphViewProps) {
  const { t } = useTranslation("viewers");
  const layout = useMemo(() => layoutDataGraph(data), [data]);
  const viewport = useGraphViewport(layout);
  const [collapsed, setCollapsed] = useState<Set<string>>(new Set());
  const [highlighted, setHighlighted] = useState<string | null>(null);

  // A new graph starts fully open.
  useEffect(() => {
    setCollapsed(new Set());
  }, [layout]);

  useEffect(() => {
    if (highlighted === null) return;
    const timer = setTimeout(() => setHighlighted(null), RING_MS);
    return () => clearTimeout(timer);
  }, [highlighted]);

  const focus = (id: string) => {
    viewport.focusOn(subtreeRect(layout, id));
    setHighlighted(id);
  };

  const toggle = (id: string) =>
    setCollapsed((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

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
        <HeaderButton onClick={() => viewport.zoomBy(-0.15)}>−</HeaderButton>
        <span className="graph-zoom w-10 text-center text-[var(--theme-text-secondary)]">
          {Math.round(viewport.scale * 100)}%
        </span>
        <HeaderButton onClick={() => viewport.zoomBy(0.15)}>+</HeaderButton>
        <HeaderButton title="Fit" onClick={viewport.fit}>
          Fit
        </HeaderButton>
      </div>
      <div
        ref={viewport.viewRef}
        className="graph-canvas min-h-0 flex-1 overflow-hidden bg-[var(--theme-bg-primary)]"
        style={{ cursor: viewport.dragging ? "grabbing" : "grab" }}
        {...viewport.dragHandlers}
        data-testid="graph-canvas"
      >
        <GraphCanvas
          layout={layout}
          pan={viewport.pan}
          scale={viewport.scale}
          area={viewport.area}
          collapsed={collapsed}
          highlighted={highlighted}
          onToggle={toggle}
          onFocusChild={focus}
        />
      </div>
    </div>
  );
}
