import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { MaskToggle } from "../shared/MaskToggle";
import { useToolbarControls } from "../shared/useToolbarControls";
import { useViewerSettings } from "../shared/useViewerSettings";
import { HeaderButton, HeaderDivider, ViewerHeader } from "../shared/ViewerHeader";
import { ViewerNotice } from "../shared/ViewerNotice";
import { ViewSwitch } from "../shared/ViewSwitch";
import { useVirtualRows } from "../virtual/useVirtualRows";
import { hasChildren, joinPath, type DataTreeNode } from "./dataTree";
import { DataTreeRow } from "./DataTreeRow";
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
  onLeafChange?: (path: string, value: unknown) => void;
  onKeyChange?: (path: string, newKey: string) => void;
  onToolbarControls?: (controls: ReactNode | null) => void;
}

type DataView = "tree" | "graph" | "raw";

interface VisibleRow {
  node: DataTreeNode;
  path: string;
  depth: number;
}

function initiallyExpanded(data: DataTreeNode[]): Set<string> {
  return new Set(data.filter(hasChildren).map((node) => node.key));
}

/** Every path of a node with children, depth first. */
export function allContainerPaths(data: DataTreeNode[]): string[] {
  const paths: string[] = [];
  const walk = (nodes: DataTreeNode[], parent: string) => {
    for (const node of nodes) {
      if (!hasChildren(node)) continue;
      const path = joinPath(parent, node.key);
      paths.push(path);
      walk(node.children!, path);
    }
  };
  walk(data, "");
  return paths;
}

// Children of collapsed nodes are never visited (nor built: the open set is asked first), so the
// cost follows what is open.
function visibleRows(data: DataTreeNode[], expanded: Set<string>): VisibleRow[] {
  const rows: VisibleRow[] = [];
  const walk = (nodes: DataTreeNode[], parent: string, depth: number) => {
    for (const node of nodes) {
      const path = joinPath(parent, node.key);
      rows.push({ node, path, depth });
      if (expanded.has(path) && hasChildren(node)) walk(node.children!, path, depth + 1);
    }
  };
  walk(data, "", 0);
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
  onToggle: (path: string) => void;
  masked: boolean;
  onLeafChange?: (path: string, value: unknown) => void;
  onKeyChange?: (path: string, newKey: string) => void;
}) {
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const rows = useMemo(() => visibleRows(data, expanded), [data, expanded]);
  const editing = onLeafChange !== undefined || onKeyChange !== undefined;
  // Fields need a little more room than text.
  const rowHeight = Math.ceil(fontSize * lineHeight) + (editing ? 6 : 0);
  const scroller = useRef<HTMLDivElement>(null);
  const view = useVirtualRows(rows.length, rowHeight, scroller, 8);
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
          key={row.path}
          node={row.node}
          path={row.path}
          depth={row.depth}
          expanded={expanded.has(row.path)}
          onToggle={onToggle}
          masked={masked}
          onLeafChange={onLeafChange}
          onKeyChange={onKeyChange}
          height={rowHeight}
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

  const onToggle = useCallback((path: string) => {
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(path)) next.delete(path);
      else next.add(path);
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

  if (previewOnly) {
    return <div className="structured-data-viewer flex h-full min-h-0 flex-col">{tree}</div>;
  }

  if (parseError) {
    return (
      <div className="structured-data-viewer flex h-full min-h-0 flex-col">
        <ViewerHeader label={format} fileName={fileName}>
          <span
            className="parse-error max-w-md truncate text-xs text-[var(--theme-error)]"
            title={parseError}
          >
            {parseError}
          </span>
        </ViewerHeader>
        <LazyCodeViewer content={rawContent} language={language} fileName={fileName} hideHeader />
      </div>
    );
  }

  return (
    <div className="structured-data-viewer flex h-full min-h-0 flex-col">
      <ViewerHeader label={format} fileName={fileName}>
        {view === "tree" && (
          <>
            {treeButtons}
            <HeaderDivider />
          </>
        )}
        <MaskToggle masked={masked} onChange={setMasked} />
        <HeaderDivider />
        <ViewSwitch
          options={[
            { value: "tree", label: t("viewers.json.treeView") },
            { value: "graph", label: t("viewers.json.graphView") },
            { value: "raw", label: t("viewers.json.rawView") },
          ]}
          value={view}
          onChange={setView}
        />
      </ViewerHeader>
      {view === "tree" && tree}
      {view === "graph" && <JsonGraphView data={data} />}
      {view === "raw" && (
        <LazyCodeViewer content={rawContent} language={language} fileName={fileName} hideHeader />
      )}
    </div>
  );
}
