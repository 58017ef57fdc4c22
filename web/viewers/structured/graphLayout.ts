import { hasChildren, type DataTreeNode } from "./dataTree";

export interface GraphInlineEntry {
  key: string;
  value: string;
  color: string;
}

export interface GraphBoxLayout {
  id: string;
  node: DataTreeNode;
  x: number;
  y: number;
  width: number;
  height: number;
  inlineEntries: GraphInlineEntry[];
  childBoxIds: string[];
}

export interface GraphEdge {
  fromId: string;
  fromRow: number;
  toId: string;
}

export interface GraphLayout {
  boxes: Record<string, GraphBoxLayout>;
  edges: GraphEdge[];
  totalWidth: number;
  totalHeight: number;
  collapsibleIds: string[];
}

export const GRAPH = {
  columnGap: 60,
  siblingGap: 16,
  minWidth: 160,
  maxWidth: 280,
  rowHeight: 26,
  headerHeight: 30,
  padding: 12,
  charWidth: 7.2,
  origin: 40,
  margin: 80,
} as const;

// Variables, so that dark bundles draw the same hues in tones readable on them.
export const VALUE_COLORS: Record<string, string> = {
  string: "var(--data-string, #22863a)",
  number: "var(--data-number, #005cc5)",
  boolean: "var(--data-boolean, #d73a49)",
  null: "var(--data-null, #6a737d)",
};
export const MUTED_COLOR = "var(--theme-text-muted)";

export function boxHeight(entries: number): number {
  return GRAPH.headerHeight + GRAPH.rowHeight * entries + 4;
}

const widthOf = (characters: number) => characters * GRAPH.charWidth + GRAPH.padding * 2;
const textWidth = (text: string) => widthOf(text.length);

function isContainerType(node: DataTreeNode): boolean {
  return node.type === "object" || node.type === "array";
}

function entryFor(child: DataTreeNode): GraphInlineEntry {
  if (isContainerType(child)) {
    const n = child.childCount ?? 0;
    return {
      key: child.key,
      value: child.type === "array" ? `[${n}]` : `{${n}}`,
      color: MUTED_COLOR,
    };
  }
  let text: string;
  if (child.type === "string") {
    const s = String(child.value);
    text = s.length > 30 ? `"${s.slice(0, 27)}..."` : `"${s}"`;
  } else if (child.type === "null") {
    text = "null";
  } else {
    text = String(child.value);
  }
  return { key: child.key, value: text, color: VALUE_COLORS[child.type] };
}

export function layoutDataGraph(data: DataTreeNode[]): GraphLayout {
  const root: DataTreeNode =
    data.length === 1 && isContainerType(data[0])
      ? data[0]
      : {
          key: "root",
          type: "object",
          value: Object.fromEntries(data.map((node) => [node.key, node.value])),
          children: data,
          childCount: data.length,
        };

  const boxes: Record<string, GraphBoxLayout> = {};
  const edges: GraphEdge[] = [];
  let counter = 0;
  const nextId = () => `n${counter++}`;

  // Returns the subtree's height.
  const layout = (node: DataTreeNode, x: number, y: number, id: string): number => {
    const children = node.children ?? [];
    const inlineEntries = children.map(entryFor);
    // Siblings take their ids before any of them is laid out.
    const childIds = children.map((child) => (hasChildren(child) ? nextId() : null));
    const height = boxHeight(inlineEntries.length);
    const header = `${node.key}  ${node.type === "array" ? "[]" : "{}"}`;
    // A loop, not a spread: an array of many thousands of elements would overflow the call.
    let widest = textWidth(header);
    for (const entry of inlineEntries) {
      // key, ": " and the value text, counted without building the string
      widest = Math.max(widest, widthOf(entry.key.length + 2 + entry.value.length));
    }
    const width = Math.min(GRAPH.maxWidth, Math.max(GRAPH.minWidth, widest));
    const box: GraphBoxLayout = {
      id,
      node,
      x,
      y,
      width,
      height,
      inlineEntries,
      childBoxIds: childIds.filter((childId): childId is string => childId !== null),
    };
    boxes[id] = box;

    const childX = x + width + GRAPH.columnGap;
    let childY = y;
    let columnBottom = y;
    children.forEach((child, row) => {
      const childId = childIds[row];
      if (childId === null) return;
      edges.push({ fromId: id, fromRow: row, toId: childId });
      const subtree = layout(child, childX, childY, childId);
      columnBottom = childY + subtree;
      childY = columnBottom + GRAPH.siblingGap;
    });
    return Math.max(height, columnBottom - y);
  };

  const rootHeight = layout(root, GRAPH.origin, GRAPH.origin, nextId());
  const all = Object.values(boxes);
  let right = 0;
  for (const box of all) right = Math.max(right, box.x + box.width);
  return {
    boxes,
    edges,
    totalWidth: right + GRAPH.margin,
    totalHeight: rootHeight + GRAPH.margin,
    collapsibleIds: all.filter((box) => box.inlineEntries.length > 0).map((box) => box.id),
  };
}
