// A large document's rendered pieces, made by the Markdown worker and kept as they arrive;
// without workers (tests) the pieces are made here at once.
import { useEffect, useMemo, useRef, useState } from "react";
import { chunkMarkdown, ChunkMismatch, wholeMarkdown, type ChunkedMarkdown } from "./chunkPipeline";
import {
  FIRST_PIECE,
  packPiece,
  PIECE,
  type PieceReply,
  type PieceRequest,
  type RenderedPiece,
} from "./pieceProtocol";

let worker: Promise<Worker> | null = null;
let jobs = 0;
let running = 0;
let idleTimer: ReturnType<typeof setTimeout> | undefined;
/** An idle worker is ended after this long, giving back its heap (some 90 MB after 1 MB). */
const IDLE_MS = 10_000;

function markdownWorker(): Promise<Worker> {
  clearTimeout(idleTimer);
  running++;
  worker ??= import("./markdown.worker?worker").then((m) => new m.default());
  return worker;
}

function releaseWorker(): void {
  running--;
  if (running > 0) return;
  idleTimer = setTimeout(() => {
    const ending = worker;
    worker = null;
    void ending?.then((w) => w.terminate());
  }, IDLE_MS);
}

export interface MarkdownPieces {
  /** Every piece's length in characters; empty until the document has been split. */
  lengths: number[];
  /** The pieces rendered so far, by index. */
  pieces: (RenderedPiece | null)[];
  /** More pieces are on their way. */
  pending: boolean;
}

function renderHere(markdown: string): MarkdownPieces {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    const pieces = Array.from({ length: doc.count }, (_, i) => packPiece(doc.render(i)));
    return { lengths: doc.lengths, pieces, pending: false };
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return {
      lengths: [markdown.length],
      pieces: [packPiece(wholeMarkdown(markdown))],
      pending: false,
    };
  }
}

/** Prepares the document here for its first piece; null when it must be rendered whole. */
function prepare(markdown: string): ChunkedMarkdown | null {
  try {
    return chunkMarkdown(markdown, FIRST_PIECE, PIECE);
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return null;
  }
}

function firstPiece(doc: ChunkedMarkdown): MarkdownPieces | null {
  try {
    return { lengths: doc.lengths, pieces: [packPiece(doc.render(0))], pending: true };
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return null;
  }
}

const EMPTY: MarkdownPieces = { lengths: [], pieces: [], pending: true };

/**
 * What a document not shown yet starts with: its first screen, made here at once, whatever the
 * worker is doing (its own first piece is the same and replaces this one unseen).
 */
function opening(markdown: string, here: boolean): MarkdownPieces {
  if (!here) return EMPTY;
  const doc = prepare(markdown);
  return (doc && firstPiece(doc)) ?? EMPTY;
}

/** `null` while `markdown` is not large: the caller renders it directly. */
export function useMarkdownPieces(
  markdown: string,
  large: boolean,
  documentKey: string | undefined,
): MarkdownPieces | null {
  const inThread = large && typeof Worker === "undefined";
  const here = useMemo(() => (inThread ? renderHere(markdown) : null), [inThread, markdown]);
  const opens = large && !inThread;
  const [state, setState] = useState(() => opening(markdown, opens));
  const empty = useRef(true);
  empty.current = state.pieces.length === 0;
  const [error, setError] = useState<string | null>(null);
  const [shownKey, setShownKey] = useState(documentKey);
  // Another document starts from nothing; a new version of the same one replaces piece by piece.
  if (shownKey !== documentKey) {
    setShownKey(documentKey);
    setState(opening(markdown, opens));
  }

  useEffect(() => {
    if (!large || inThread) return;
    const job = ++jobs;
    let live = true;
    let finished = false;
    let target: Worker | null = null;
    const finish = () => {
      if (finished) return;
      finished = true;
      releaseWorker();
    };
    setState((s) => ({ ...s, pending: true }));
    const onMessage = (event: MessageEvent<PieceReply>) => {
      const reply = event.data;
      if (!live || reply.job !== job) return;
      if ("error" in reply) {
        finish();
        setError(reply.error);
        return;
      }
      if ("lengths" in reply) {
        const { lengths } = reply;
        setState((s) => ({ lengths, pieces: s.pieces.slice(0, lengths.length), pending: true }));
        return;
      }
      if (reply.last) finish();
      const piece = { tree: reply.tree, ids: reply.ids };
      setState((s) => {
        const pieces = s.pieces.slice();
        pieces[reply.index] = piece;
        return { lengths: s.lengths, pieces, pending: !reply.last };
      });
    };
    void markdownWorker().then((w) => {
      if (!live) return;
      target = w;
      w.addEventListener("message", onMessage);
      w.postMessage({ job, markdown } satisfies PieceRequest);
    });
    // A document shown that has just grown large gets its first screen here too, preparing and
    // rendering as two tasks, so the window answers in between. A new version of a document
    // shown keeps the old pieces instead.
    let first: ReturnType<typeof setTimeout> | undefined;
    const later = (step: () => void) => {
      first = setTimeout(() => {
        if (live && empty.current) step();
      }, 0);
    };
    if (empty.current) {
      later(() => {
        const doc = prepare(markdown);
        if (doc)
          later(() => {
            const shown = firstPiece(doc);
            if (shown) setState((s) => (s.pieces.length === 0 ? shown : s));
          });
      });
    }
    return () => {
      clearTimeout(first);
      live = false;
      target?.removeEventListener("message", onMessage);
      if (!finished) target?.postMessage({ stop: job } satisfies PieceRequest);
      finish();
    };
  }, [large, inThread, markdown]);

  if (error) throw new Error(error);
  if (here) return here;
  return large ? state : null;
}
