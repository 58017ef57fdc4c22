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
  return { key, value: String(value), type: "string" };
}

/** The top-level rows of a parsed document: the root's members, or the root itself when it is a scalar. */
export function topLevelNodes(parsed: unknown): DataTreeNode[] {
  const root = toDataTreeNode("root", parsed);
  if (root.type === "object" || root.type === "array") return root.children ?? [];
  return [root];
}

export function joinPath(parent: string, key: string): string {
  return parent === "" ? key : `${parent}.${key}`;
}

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

function walkToParent(document: unknown, segments: string[]): Record<string, unknown> | null {
  let current: unknown = document;
  for (const segment of segments.slice(0, -1)) {
    if (!isContainer(current) || !hasOwn(current, segment)) return null;
    current = current[segment];
  }
  return isContainer(current) ? current : null;
}

/** Whether `path` leads to a member or element of the document. */
export function pathExists(document: unknown, path: string): boolean {
  const segments = path.split(".");
  const parent = walkToParent(document, segments);
  if (parent === null) return false;
  const last = segments[segments.length - 1];
  if (Array.isArray(parent)) return /^\d+$/.test(last) && Number(last) < parent.length;
  return hasOwn(parent, last);
}

export function setValueAtPath(document: unknown, path: string, value: unknown): void {
  const segments = path.split(".");
  const parent = walkToParent(document, segments);
  if (parent === null) return;
  const last = segments[segments.length - 1];
  if (!Array.isArray(parent)) putMember(parent, last, value);
  else if (/^\d+$/.test(last)) (parent as unknown[])[Number(last)] = value;
}

/**
 * Renames in place and keeps the member order. A new name that a sibling already has is refused:
 * the rebuild would otherwise keep only one of the two values.
 */
export function renameKeyAtPath(document: unknown, path: string, newKey: string): void {
  const segments = path.split(".");
  const parent = walkToParent(document, segments);
  if (parent === null || Array.isArray(parent)) return;
  const oldKey = segments[segments.length - 1];
  if (!hasOwn(parent, oldKey) || newKey === oldKey || hasOwn(parent, newKey)) return;
  const members = Object.keys(parent).map((name) => [name, parent[name]] as const);
  for (const [name] of members) delete parent[name];
  for (const [name, member] of members) putMember(parent, name === oldKey ? newKey : name, member);
}
