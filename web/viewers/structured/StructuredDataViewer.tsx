import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { DualViewFrame } from "../shared/DualViewFrame";
import { MaskToggle } from "../shared/MaskToggle";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton, HeaderDivider } from "../shared/ViewerHeader";
import { ViewerNotice } from "../shared/ViewerNotice";
import { useSizedRows } from "../virtual/useVirtualRows";
import { hasChildren, pathId, type DataPath, type DataTreeNode } from "./dataTree";
import { DataTreeRow, valueLines } from "./DataTreeRow";
import { JsonGraphView } from "./JsonGraphView";

export interface StructuredDataViewerProps {
  data: DataTreeNode[];
  fileName: string;
  /** The label of the header: "JSON", "YAML", "TOML", or a caller's own. */
  format: string;
  rawContent: string;
  /** Highlighting language of the raw view. */
  language: string;
  parseError?: string | null;
  previewOnly?: boolean;
  /** The data is what a document's reading has reached so far; more follows. */
  growing?: boolean;
  onLeafChange?: (path: DataPath, value: unknown) => void;
  onKeyChange?: (path: DataPath, newKey: string) => void;
  onToolbarControls?: (controls: ReactNode | null) => void;
}

type DataView = "tree" | "graph" | "raw";

/** A row of the open tree; its path and id are made only for the rows drawn. */
class VisibleRow {
  private madePath: DataPath | undefined;
  private madeId: string | undefined;

  constructor(
    readonly node: DataTreeNode,
    private readonly parent: VisibleRow | null,
    readonly depth: number,
  ) {}

  get path(): DataPath {
    return (this.madePath ??= this.parent ? [...this.parent.path, this.node.key] : [this.node.key]);
  }

  get id(): string {
    return (this.madeId ??= pathId(this.path));
  }
}

function initiallyExpanded(data: DataTreeNode[]): Set<string> {
  return new Set(data.filter(hasChildren).map((node) => pathId([node.key])));
}

/** The id of every path of a node with children, depth first. */
export function allContainerPaths(data: DataTreeNode[]): string[] {
  const ids: string[] = [];
  const walk = (nodes: DataTreeNode[], parent: DataPath) => {
    for (const node of nodes) {
      if (!hasChildren(node)) continue;
      const path = [...parent, node.key];
      ids.push(pathId(path));
      walk(node.children!, path);
    }
  };
  walk(data, []);
  return ids;
}

/** The open set as the keys open under each parent's id ("" for the top level). */
function openKeysByParent(expanded: Set<string>): Map<string, Set<string>> {
  const byParent = new Map<string, Set<string>>();
  for (const id of expanded) {
    const path = JSON.parse(id) as string[];
    const parent = path.length > 1 ? pathId(path.slice(0, -1)) : "";
    let keys = byParent.get(parent);
    if (keys === undefined) byParent.set(parent, (keys = new Set()));
    keys.add(path[path.length - 1]);
  }
  return byParent;
}

// Children of collapsed nodes are never visited (nor built: the open set is asked first), so the
// cost follows what is open; a row's path and id are made only under an open parent that has
// open children of its own, or once the row is drawn.
function visibleRows(data: DataTreeNode[], expanded: Set<string>): VisibleRow[] {
  const rows: VisibleRow[] = [];
  const openUnder = openKeysByParent(expanded);
  const walk = (nodes: DataTreeNode[], parent: VisibleRow | null, depth: number) => {
    const open = openUnder.get(parent === null ? "" : parent.id);
    for (const node of nodes) {
      const row = new VisibleRow(node, parent, depth);
      rows.push(row);
      if (open?.has(node.key) && hasChildren(node)) walk(node.children!, row, depth + 1);
    }
  };
  walk(data, null, 0);
  return rows;
}

function DataTree({
  data,
  expanded,
  onToggle,
  masked,
  onLeafChange,
  onKeyChange,
}: {
  data: DataTreeNode[];
  expanded: Set<string>;
  onToggle: (id: string) => void;
  masked: boolean;
  onLeafChange?: (path: DataPath, value: unknown) => void;
  onKeyChange?: (path: DataPath, newKey: string) => void;
}) {
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const rows = useMemo(() => visibleRows(data, expanded), [data, expanded]);
  const editing = onLeafChange !== undefined || onKeyChange !== undefined;
  // Fields need a little more room than text; a value of several lines takes a line for each.
  const line = Math.ceil(fontSize * lineHeight);
  const rowHeight = line + (editing ? 6 : 0);
  const tops = useMemo(() => {
    const at = [0];
    for (const row of rows)
      at.push(at[at.length - 1] + rowHeight + (valueLines(row.node) - 1) * line);
    return at;
  }, [rows, rowHeight, line]);
  const scroller = useRef<HTMLDivElement>(null);
  const view = useSizedRows(tops, scroller, 8);
  return (
    <div
      ref={scroller}
      onScroll={view.onScroll}
      className="data-tree min-h-0 flex-1 overflow-auto py-2"
      style={{ fontSize, lineHeight, fontFamily: fontFamilyMono }}
      data-testid="data-tree"
    >
      <div style={{ height: view.padTop }} />
      {rows.slice(view.start, view.end).map((row) => (
        <DataTreeRow
          key={row.id}
          node={row.node}
          path={row.path}
          id={row.id}
          depth={row.depth}
          expanded={expanded.has(row.id)}
          onToggle={onToggle}
          masked={masked}
          onLeafChange={onLeafChange}
          onKeyChange={onKeyChange}
          height={rowHeight}
          lineHeight={line}
        />
      ))}
      <div style={{ height: view.padBottom }} />
    </div>
  );
}

/** The tree, graph and raw views shared by every structured document. */
export function StructuredDataViewer({
  data,
  fileName,
  format,
  rawContent,
  language,
  parseError,
  previewOnly = false,
  growing = false,
  onLeafChange,
  onKeyChange,
  onToolbarControls,
}: StructuredDataViewerProps) {
  const { t } = useTranslation("viewers");
  const { maskSecretsDefault } = useViewerSettings();
  const [view, setView] = useState<DataView>("tree");
  const [masked, setMasked] = useState(maskSecretsDefault);
  // Kept across content changes: paths that still exist stay open.
  const [expanded, setExpanded] = useState<Set<string>>(() => initiallyExpanded(data));
  // While a document is read its top-level containers arrive one by one, and each starts open as
  // it would have, had the whole been shown at once.
  const [before, setBefore] = useState({ data, growing });
  if (before.data !== data) {
    setBefore({ data, growing });
    if (before.growing) {
      const opened = initiallyExpanded(before.data);
      const arrived = [...initiallyExpanded(data)].filter((id) => !opened.has(id));
      if (arrived.length > 0) setExpanded((current) => new Set([...current, ...arrived]));
    }
  }

  const onToggle = useCallback((id: string) => {
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }, []);
  const expandAll = useCallback(() => setExpanded(new Set(allContainerPaths(data))), [data]);
  const collapseAll = useCallback(() => setExpanded(new Set()), []);

  const treeButtons = (
    <>
      <HeaderButton onClick={expandAll}>{t("viewers.json.expandAll")}</HeaderButton>
      <HeaderButton onClick={collapseAll}>{t("viewers.json.collapseAll")}</HeaderButton>
    </>
  );

  useToolbarControls(
    onToolbarControls,
    previewOnly,
    () => (
      <>
        {treeButtons}
        <HeaderDivider thin />
        <MaskToggle masked={masked} onChange={setMasked} />
      </>
    ),
    [masked, expandAll, t],
  );

  // Only the preview pane gets here with a reading error: the other layout shows the raw text.
  const tree = parseError ? (
    <ViewerNotice detail={parseError}>{t("viewers.common.unreadable")}</ViewerNotice>
  ) : data.length === 0 ? (
    <ViewerNotice>{t("viewers.common.emptyDocument")}</ViewerNotice>
  ) : (
    <DataTree
      data={data}
      expanded={expanded}
      onToggle={onToggle}
      masked={masked}
      onLeafChange={onLeafChange}
      onKeyChange={onKeyChange}
    />
  );

  return (
    <DualViewFrame<"tree" | "graph">
      className="structured-data-viewer"
      previewOnly={previewOnly}
      label={format}
      fileName={fileName}
      readViews={[
        { value: "tree", label: t("viewers.json.treeView") },
        { value: "graph", label: t("viewers.json.graphView") },
      ]}
      rawLabel={t("viewers.json.rawView")}
      view={view}
      onView={setView}
      controls={view === "tree" ? treeButtons : undefined}
      sharedControls={<MaskToggle masked={masked} onChange={setMasked} />}
      failure={
        parseError ? (
          <span
            className="parse-error max-w-md truncate text-xs text-[var(--theme-error)]"
            title={parseError}
          >
            {parseError}
          </span>
        ) : undefined
      }
      rawLanguage={language}
      content={rawContent}
    >
      {view === "graph" ? <JsonGraphView data={data} /> : tree}
    </DualViewFrame>
  );
}
