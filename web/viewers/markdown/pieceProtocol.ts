// What the page and the Markdown worker say to each other.
import type { Root } from "hast";

/** Documents at least this long render in pieces off the main thread. */
export const LARGE_DOCUMENT = 64 * 1024;
/**
 * The first piece is small so the first screen shows quickly; the rest stay small too, since
 * each is drawn in one go on the main thread.
 */
export const FIRST_PIECE = 8 * 1024;
export const PIECE = 16 * 1024;

export interface PieceRequest {
  job: number;
  markdown: string;
}

/** One rendered piece; `count` is set on the last one. */
export type PieceReply =
  { job: number; index: number; tree: Root; count: number | null } | { job: number; error: string };
