// What the page and the Markdown worker say to each other.
import type { Root } from "hast";
import { visit } from "unist-util-visit";

/** Documents at least this long render in pieces off the main thread. */
export const LARGE_DOCUMENT = 64 * 1024;
/**
 * The first piece is small so the first screen shows quickly (it still fills a screen); the
 * rest stay small too, since each is drawn in one go on the main thread.
 */
export const FIRST_PIECE = 2 * 1024;
export const PIECE = 16 * 1024;

export interface PieceRequest {
  job: number;
  markdown: string;
}

/**
 * The document's pieces and their lengths in characters, sent before the first piece (and again
 * when the document has to be rendered whole after all); then each piece as its HTML tree in
 * JSON, with the ids of its elements, the last one marked.
 */
export type PieceReply =
  | { job: number; lengths: number[] }
  | { job: number; index: number; tree: string; ids: string[]; last: boolean }
  | { job: number; error: string };

/** A rendered piece as it travels and is kept: text is far smaller than the tree's objects. */
export interface RenderedPiece {
  tree: string;
  ids: string[];
}

export function packPiece(tree: Root): RenderedPiece {
  const ids: string[] = [];
  visit(tree, "element", (node) => {
    const id = node.properties.id;
    if (id !== undefined && id !== null) ids.push(String(id));
  });
  return { tree: JSON.stringify(tree), ids };
}
