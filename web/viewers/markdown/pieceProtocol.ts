// What the page and the Markdown worker say to each other.
import type { Element, Root, RootContent } from "hast";
import { visit } from "unist-util-visit";

/** Documents at least this long render in pieces off the main thread. */
export const LARGE_DOCUMENT = 64 * 1024;
/**
 * So do documents from this length that hold code or math: highlighting and KaTeX take the
 * most time of a README's rendering, a long frame or several on the main thread.
 */
export const HEAVY_DOCUMENT = 4 * 1024;
/** A fence or a dollar sign: code or math, perhaps. */
export const HEAVY_CONTENT = /^ {0,3}(?:`{3,}|~{3,})|\$/m;
/**
 * The first piece is small so the first screen shows quickly (it still fills a screen); the
 * rest stay small too, since each is drawn in one go on the main thread, and whatever of the
 * piece in the making is alive at one of the worker's quick collections stays in its heap until
 * a full one (the heap grew to some 120 MB with pieces of 16 KB, to some 90 MB with 8 KB).
 */
export const FIRST_PIECE = 2 * 1024;
export const PIECE = 8 * 1024;

/**
 * A document to render, the end of one no longer shown, the pieces the reader has in view (to
 * be made first), or the ids of a heading the reader jumped to (its piece to be made first).
 */
export type PieceRequest =
  | { job: number; markdown: string }
  | { stop: number }
  | { want: number; pieces: number[] }
  | { find: number; ids: string[] };

/**
 * Each piece of the document as its HTML tree in JSON, with the ids of its elements, the last
 * one marked; the first comes with every piece's length in characters (as does the one piece of
 * a document that has to be rendered whole after all).
 */
export type PieceReply =
  | { job: number; index: number; tree: string; ids: string[]; last: boolean; lengths?: number[] }
  | { job: number; error: string }
  | WorkerIdle;

/**
 * Sent by the worker once its pipeline is compiled (after its warm-up) and each time it has no
 * document left in hand, so a document opened next can take its first piece from it.
 */
export interface WorkerIdle {
  idle: true;
  /** The last document the worker was given (0 before any). */
  seen: number;
}

/**
 * A rendered piece as it travels and is kept: text is far smaller than the tree's objects, and
 * the tree is written compactly (see `compact`).
 */
export interface RenderedPiece {
  tree: string;
  ids: string[];
}

/**
 * A node written compactly: a text node as its text, an element holding nothing but its tag,
 * properties and children as `[tag, properties, ...children]`; any other node as itself, its
 * children written the same way. The tree's node objects take most of a kept piece's room.
 */
type Compact = string | [string, Element["properties"], ...Compact[]] | CompactOther;
type CompactOther = { type: string; children?: Compact[] } & Record<string, unknown>;

const only = (node: object, keys: string[]) => Object.keys(node).every((k) => keys.includes(k));

function compact(node: Root | RootContent): Compact {
  if (node.type === "text" && only(node, ["type", "value"])) return node.value;
  if (node.type === "element" && only(node, ["type", "tagName", "properties", "children"])) {
    return [node.tagName, node.properties, ...node.children.map(compact)];
  }
  if ("children" in node) return { ...node, children: node.children.map(compact) };
  return node as CompactOther;
}

function expand(node: Compact): Root | RootContent {
  if (typeof node === "string") return { type: "text", value: node };
  if (Array.isArray(node)) {
    const [tagName, properties, ...children] = node;
    return { type: "element", tagName, properties, children: children.map(expand) as never };
  }
  if (node.children) return { ...node, children: node.children.map(expand) } as never;
  return node as never;
}

export function packPiece(tree: Root): RenderedPiece {
  const ids: string[] = [];
  visit(tree, "element", (node) => {
    const id = node.properties.id;
    if (id !== undefined && id !== null) ids.push(String(id));
  });
  return { tree: JSON.stringify(compact(tree)), ids };
}

/** A kept piece's tree, to be drawn. */
export function unpackTree(tree: string): Root {
  return expand(JSON.parse(tree) as Compact) as Root;
}
