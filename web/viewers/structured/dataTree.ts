import { EditRefused } from "../shared/textEdits";

export type DataNodeType = "string" | "number" | "boolean" | "null" | "object" | "array";

/** One node of a parsed document; containers carry their members as children. */
export interface DataTreeNode {
  key: string;
  value: unknown;
  type: DataNodeType;
  children?: DataTreeNode[];
  childCount?: number;
}

export function hasChildren(node: DataTreeNode): boolean {
  return node.children !== undefined && node.children.length > 0;
}

/**
 * A container's children, and an object's member names, are read when first asked for, so a
 * document of a million values costs only what the tree shows of it (a class, so that a node is
 * made as quickly as a plain record).
 */
class ContainerNode implements DataTreeNode {
  private built: DataTreeNode[] | undefined;
  private names: string[] | undefined;

  constructor(
    readonly key: string,
    readonly value: object,
    readonly type: "object" | "array",
  ) {}

  private memberNames(): string[] {
    return (this.names ??= Object.keys(this.value));
  }

  get children(): DataTreeNode[] {
    if (this.built) return this.built;
    const value = this.value;
    if (Array.isArray(value)) {
      this.built = value.map((element, index) => toDataTreeNode(String(index), element));
    } else {
      const record = value as Record<string, unknown>;
      this.built = this.memberNames().map((name) => toDataTreeNode(name, record[name]));
    }
    return this.built;
  }

  get childCount(): number {
    return Array.isArray(this.value) ? this.value.length : this.memberNames().length;
  }
}

export function toDataTreeNode(key: string, value: unknown): DataTreeNode {
  if (value === null || value === undefined) return { key, value: null, type: "null" };
  const kind = typeof value;
  if (kind === "string" || kind === "number" || kind === "boolean") {
    return { key, value, type: kind };
  }
  if (Array.isArray(value)) return new ContainerNode(key, value, "array");
  // typeof, not instanceof: TOML tables have no prototype.
  if (kind === "object") return new ContainerNode(key, value as object, "object");
  // An integer beyond a number's exact range stays one, digit for digit.
  if (kind === "bigint") return { key, value, type: "number" };
  return { key, value: String(value), type: "string" };
}

/**
 * A number or boolean field's text as typed. Each format reads a number by its own grammar, and
 * text that is no value of the field's type is refused rather than written as some other value.
 */
export class TypedText {
  constructor(
    readonly type: "number" | "boolean",
    readonly text: string,
  ) {}
}

/**
 * `value`, or for typed text the value it reads as: a number through the format's `readNumber`
 * (given the text without surrounding white space), a boolean only from "true" or "false".
 */
export function typedValue(value: unknown, readNumber: (text: string) => number | bigint): unknown {
  if (!(value instanceof TypedText)) return value;
  const text = value.text.trim();
  if (value.type === "number") return readNumber(text);
  if (text === "true" || text === "false") return text === "true";
  throw new EditRefused("not true or false");
}

/** The text typed, without surrounding white space, where `value` is typed text. */
export function typedSource(value: unknown): string | undefined {
  return value instanceof TypedText ? value.text.trim() : undefined;
}

/** The top-level rows of a parsed document: the root's members, or the root itself when it is a scalar. */
export function topLevelNodes(parsed: unknown): DataTreeNode[] {
  const root = toDataTreeNode("root", parsed);
  if (root.type === "object" || root.type === "array") return root.children ?? [];
  return [root];
}

/**
 * Where a value sits: its key segments and array indexes (as decimal text) from the root. A key
 * holding "." is one segment like any other.
 */
export type DataPath = readonly string[];

/** A path as one text, for sets and maps: distinct paths never give the same text. */
export const pathId = (path: DataPath): string => JSON.stringify(path);

/** A path as people read it; only for labels, never to address a value. */
export const pathLabel = (path: DataPath): string => path.join(".");

function isContainer(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === "object";
}

const hasOwn = (record: object, key: string) => Object.prototype.hasOwnProperty.call(record, key);

// Own members only, and defined rather than assigned, so a key named "__proto__" stays a plain member.
function putMember(record: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(record, key, {
    value,
    enumerable: true,
    writable: true,
    configurable: true,
  });
}

function walkToParent(document: unknown, path: DataPath): Record<string, unknown> | null {
  if (path.length === 0) return null;
  let current: unknown = document;
  for (const segment of path.slice(0, -1)) {
    if (!isContainer(current) || !hasOwn(current, segment)) return null;
    current = current[segment];
  }
  return isContainer(current) ? current : null;
}

const isIndex = (segment: string, list: unknown[]) =>
  /^(?:0|[1-9]\d*)$/.test(segment) && Number(segment) < list.length;

/** Whether `path` leads to a member or element of the document. */
export function pathExists(document: unknown, path: DataPath): boolean {
  const parent = walkToParent(document, path);
  if (parent === null) return false;
  const last = path[path.length - 1];
  if (Array.isArray(parent)) return isIndex(last, parent);
  return hasOwn(parent, last);
}

/** The value at `path`; undefined when the path leads nowhere. */
export function valueAtPath(document: unknown, path: DataPath): unknown {
  return pathExists(document, path)
    ? walkToParent(document, path)![path[path.length - 1]]
    : undefined;
}

export function setValueAtPath(document: unknown, path: DataPath, value: unknown): void {
  const parent = walkToParent(document, path);
  if (parent === null) return;
  const last = path[path.length - 1];
  if (!Array.isArray(parent)) putMember(parent, last, value);
  else if (isIndex(last, parent)) (parent as unknown[])[Number(last)] = value;
}

/**
 * Renames in place and keeps the member order. A new name that a sibling already has is refused:
 * the rebuild would otherwise keep only one of the two values.
 */
export function renameKeyAtPath(document: unknown, path: DataPath, newKey: string): void {
  const parent = walkToParent(document, path);
  if (parent === null || Array.isArray(parent)) return;
  const oldKey = path[path.length - 1];
  if (!hasOwn(parent, oldKey) || newKey === oldKey || hasOwn(parent, newKey)) return;
  const members = Object.keys(parent).map((name) => [name, parent[name]] as const);
  for (const [name] of members) delete parent[name];
  for (const [name, member] of members) putMember(parent, name === oldKey ? newKey : name, member);
}
