import {
  isMap,
  isScalar,
  isSeq,
  parse,
  parseDocument,
  stringify,
  type Document,
  type Node,
  type Pair,
  type Scalar,
} from "yaml";
import { renameKeyAtPath, setValueAtPath } from "../structured/dataTree";
import { sameData } from "../structured/sameData";
import { EditRefused } from "../shared/textEdits";

interface YamlSlot {
  /** The map pair, or null for a sequence element. */
  pair: Pair<unknown, unknown> | null;
  parent: Node;
  index: number;
  node: unknown;
}

function keyName(key: unknown): string {
  return isScalar(key) ? String(key.value) : String(key);
}

function locate(doc: Document, segments: string[]): YamlSlot | null {
  let current: unknown = doc.contents;
  let slot: YamlSlot | null = null;
  for (const segment of segments) {
    if (isMap(current)) {
      let found = -1;
      current.items.forEach((pair, i) => {
        if (keyName(pair.key) === segment) found = i;
      });
      if (found < 0) return null;
      const pair = current.items[found] as Pair<unknown, unknown>;
      slot = { pair, parent: current, index: found, node: pair.value };
    } else if (isSeq(current) && /^\d+$/.test(segment) && Number(segment) < current.items.length) {
      const index = Number(segment);
      slot = { pair: null, parent: current, index, node: current.items[index] };
    } else {
      return null;
    }
    current = slot.node;
  }
  return slot;
}

/** The text of a scalar in the style of the one it replaces, or null when that needs more than a line. */
function scalarText(value: unknown, style: Scalar["type"]): string | null {
  if (typeof value === "string") {
    if (style === "QUOTE_DOUBLE") return JSON.stringify(value);
    if (style === "QUOTE_SINGLE")
      return value.includes("\n") ? null : `'${value.replaceAll("'", "''")}'`;
  }
  const text = stringify(value, { lineWidth: 0 }).replace(/\n$/, "");
  return text.includes("\n") ? null : text;
}

function splice(content: string, node: unknown, text: string | null): string | null {
  if (!isScalar(node) || !node.range || text === null) return null;
  const [start, end] = node.range;
  if (content.slice(start, end).includes("\n")) return null;
  return content.slice(0, start) + text + content.slice(end);
}

function rewrite(
  content: string,
  path: string,
  edit: (data: unknown) => void,
  spliceEdit: (slot: YamlSlot) => string | null,
  documentEdit: (doc: Document, slot: YamlSlot) => void,
): string | null {
  const original = parse(content) as unknown;
  const expected = parse(content) as unknown;
  edit(expected);
  if (sameData(original, expected)) return null;
  const matches = (candidate: string | null) => {
    if (candidate === null) return false;
    try {
      return sameData(parse(candidate), expected);
    } catch {
      return false;
    }
  };
  const segments = path.split(".");
  const doc = parseDocument(content);
  const slot = locate(doc, segments);
  if (slot !== null) {
    // Only the edited scalar's own text changes.
    const spliced = spliceEdit(slot);
    if (matches(spliced)) return spliced;
    // Otherwise the document model writes it, keeping comments and blank lines.
    documentEdit(doc, slot);
    const written = doc.toString();
    if (matches(written)) return written;
  }
  // Writing the whole document again from the data would lose anchors, quoting and layout.
  throw new EditRefused("the edit cannot be located");
}

export function editYamlValue(content: string, path: string, value: unknown): string | null {
  return rewrite(
    content,
    path,
    (data) => setValueAtPath(data, path, value),
    (slot) =>
      splice(
        content,
        slot.node,
        scalarText(value, isScalar(slot.node) ? slot.node.type : undefined),
      ),
    (doc, slot) => {
      if (isScalar(slot.node)) {
        slot.node.value = value;
        if (typeof value !== "string") slot.node.type = "PLAIN";
        return;
      }
      const created = doc.createNode(value);
      if (slot.pair) slot.pair.value = created;
      else if (isSeq(slot.parent)) slot.parent.items[slot.index] = created;
    },
  );
}

export function renameYamlKey(content: string, path: string, newKey: string): string | null {
  return rewrite(
    content,
    path,
    (data) => renameKeyAtPath(data, path, newKey),
    (slot) =>
      slot.pair && isScalar(slot.pair.key)
        ? splice(content, slot.pair.key, scalarText(newKey, slot.pair.key.type))
        : null,
    (doc, slot) => {
      if (!slot.pair) return;
      if (isScalar(slot.pair.key)) slot.pair.key.value = newKey;
      else slot.pair.key = doc.createNode(newKey);
    },
  );
}
