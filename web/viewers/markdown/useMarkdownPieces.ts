// A large document's rendered pieces, made by the Markdown worker and kept as they arrive;
// without workers (tests) the pieces are made here at once.
import { useEffect, useMemo, useRef, useState } from "react";
import type { Root as HastRoot } from "hast";
import {
  chunkMarkdown,
  ChunkMismatch,
  wholeMarkdown,
  type ChunkedMarkdown,
  type PieceInSteps,
} from "./chunkPipeline";
import { splitMarkdownInSteps, type MarkdownSplit } from "./chunkSplit";
import { holdIdleTasks } from "./loadAhead";
import {
  FIRST_PIECE,
  LARGE_DOCUMENT,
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
let renewTimer: ReturnType<typeof setTimeout> | undefined;
/** A worker with nothing to do is ended after this long. */
const IDLE_MS = 10_000;
/**
 * The last document given to the worker, and whether the worker is free: warmed up, with no
 * document in hand.
 */
let posted = 0;
let workerFree = false;
/** Whether the worker has made a document whose size grows its heap (see `releaseWorker`). */
let grown = false;
/** Whether a large document has been shown yet: it needs no warm-up of the pipeline any more. */
let shownOne = false;
export const largeDocumentShown = () => shownOne;

function startWorker(): Promise<Worker> {
  posted = 0;
  workerFree = false;
  grown = false;
  const started: Promise<Worker> = import("./markdown.worker?worker").then((m) => {
    const w = new m.default();
    w.addEventListener("message", (event: MessageEvent<PieceReply>) => {
      const reply = event.data;
      if (worker === started && "idle" in reply && reply.seen === posted) workerFree = true;
    });
    return w;
  });
  return started;
}

function endWorker(): void {
  const ending = worker;
  worker = null;
  workerFree = false;
  void ending?.then((w) => w.terminate());
}

function markdownWorker(length: number): Promise<Worker> {
  clearTimeout(idleTimer);
  clearTimeout(renewTimer);
  running++;
  worker ??= startWorker();
  grown ||= length >= LARGE_DOCUMENT;
  return worker;
}

function postTo(w: Worker, request: PieceRequest): void {
  if ("job" in request) {
    posted = request.job;
    workerFree = false;
  }
  w.postMessage(request);
}

/** A fresh worker starts this long after the last one ended, once that one's memory is back. */
const RENEW_MS = 2000;

/**
 * Once no document is being made, the worker that made them ends, giving back the heap it grew
 * (some 100 MB after 5 MB), and a fresh one, compiled and free, then waits a while for the next
 * document. A document that follows at once (a new version of the one shown) keeps the worker,
 * and so does one that made only documents below the large size, which grow its heap little: the
 * next README then takes its first screen from a worker whose code is compiled and warm.
 */
function releaseWorker(): void {
  running--;
  if (running > 0) return;
  if (!grown) {
    idleTimer = setTimeout(endWorker, IDLE_MS);
    return;
  }
  renewTimer = setTimeout(() => {
    endWorker();
    renewTimer = setTimeout(() => {
      worker = startWorker();
      idleTimer = setTimeout(endWorker, IDLE_MS);
    }, RENEW_MS);
  }, 0);
}

export interface MarkdownPieces {
  /** Every piece's length in characters; empty until the document has been split. */
  lengths: number[];
  /** The text the lengths cut, so a piece not rendered yet can be shown as it is written. */
  text: string;
  /** The pieces rendered so far, by index. */
  pieces: (RenderedPiece | null)[];
  /** More pieces are on their way. */
  pending: boolean;
  /** Asks for pieces to be made first: those in view, or the one holding a heading's ids. */
  ask?: PieceAsk;
}

export interface PieceAsk {
  want(pieces: number[]): void;
  find(ids: string[]): void;
}

function renderHere(markdown: string): MarkdownPieces {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    const pieces = Array.from({ length: doc.count }, (_, i) => packPiece(doc.render(i)));
    return { lengths: doc.lengths, text: markdown, pieces, pending: false };
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return {
      lengths: [markdown.length],
      text: markdown,
      pieces: [packPiece(wholeMarkdown(markdown))],
      pending: false,
    };
  }
}

/** Runs `step`; null when the document turns out to need rendering whole. */
function unlessMismatch<T>(step: () => T): T | null {
  try {
    return step();
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return null;
  }
}

const EMPTY: MarkdownPieces = { lengths: [], text: "", pieces: [], pending: true };
/** The longest task of splitting a text here, in milliseconds. */
const SLICE_MS = 40;
/** A step here that takes longer than a frame lets one be drawn before the next. */
const FRAME_MS = 16;
/** How long the worker's pieces gather before they are shown together, in milliseconds. */
const BATCH_MS = 150;

/** `null` while `markdown` is not large: the caller renders it directly. */
export function useMarkdownPieces(
  markdown: string,
  large: boolean,
  documentKey: string | undefined,
): MarkdownPieces | null {
  const inThread = large && typeof Worker === "undefined";
  const here = useMemo(() => (inThread ? renderHere(markdown) : null), [inThread, markdown]);
  const [state, setState] = useState(EMPTY);
  const empty = useRef(true);
  empty.current = state.pieces.length === 0;
  const [error, setError] = useState<string | null>(null);
  const [shownKey, setShownKey] = useState(documentKey);
  // Another document starts from nothing; a new version of the same one replaces piece by piece.
  if (shownKey !== documentKey) {
    setShownKey(documentKey);
    setState(EMPTY);
  }

  useEffect(() => {
    if (!large || inThread) return;
    shownOne = true;
    const job = ++jobs;
    let live = true;
    let finished = false;
    let target: Worker | null = null;
    // The scripts loaded ahead wait until the document is made.
    const releaseIdleTasks = holdIdleTasks();
    const finish = () => {
      if (finished) return;
      finished = true;
      releaseIdleTasks();
      releaseWorker();
    };
    setState((s) => ({ ...s, pending: true }));
    const onMessage = (event: MessageEvent<PieceReply>) => {
      const reply = event.data;
      if ("idle" in reply || !live || reply.job !== job) return;
      if ("error" in reply) {
        finish();
        setError(reply.error);
        return;
      }
      if (reply.last) finish();
      arrived.push(reply);
      // The first piece and the last are shown at once, the others a batch at a time: each
      // render goes over every piece of the document.
      if (empty.current || reply.last) take();
      else batch ??= setTimeout(take, BATCH_MS);
    };
    let arrived: Extract<PieceReply, { index: number }>[] = [];
    let batch: ReturnType<typeof setTimeout> | undefined;
    const take = () => {
      clearTimeout(batch);
      batch = undefined;
      const taken = arrived;
      arrived = [];
      setState((s) => {
        let { lengths, text, pieces } = s;
        pieces = pieces.slice();
        for (const reply of taken) {
          if (reply.lengths) {
            lengths = reply.lengths;
            text = markdown;
            pieces = pieces.slice(0, lengths.length);
          }
          pieces[reply.index] = { tree: reply.tree, ids: reply.ids };
        }
        return { lengths, text, pieces, pending: !taken.some((reply) => reply.last), ask };
      });
    };
    const ask: PieceAsk = {
      want: (pieces) => {
        if (live && !finished) target?.postMessage({ want: job, pieces } satisfies PieceRequest);
      },
      find: (ids) => {
        if (live && !finished) target?.postMessage({ find: job, ids } satisfies PieceRequest);
      },
    };
    void markdownWorker(markdown.length).then((w) => {
      if (!live) return;
      target = w;
      w.addEventListener("message", onMessage);
      postTo(w, { job, markdown });
    });
    // A document not shown yet gets its first screen from a free worker, whose code is compiled,
    // at once; else (the worker is starting or busy) here too, in tasks (the split, in slices of
    // a long text, the definitions it found, the first piece's parse, each stage of the rest), so
    // the window answers in between, and whichever comes first is shown (the two are the same).
    // A new version of a document shown keeps the old pieces instead.
    let first: ReturnType<typeof setTimeout> | undefined;
    let frame: number | undefined;
    if (empty.current && !workerFree) {
      const splitting = splitMarkdownInSteps(markdown, FIRST_PIECE, PIECE);
      let split: MarkdownSplit | null = null;
      let doc: ChunkedMarkdown | null = null;
      let parsed: PieceInSteps | null = null;
      let tree: HastRoot | null = null;
      // Whether there is more to do here: false once shown, null if the document has to be
      // rendered whole (the worker does that).
      const next = (): boolean => {
        if (!split) split = splitting.step(performance.now() + SLICE_MS);
        else if (!doc) doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE, split);
        else if (!parsed) parsed = doc.parse(0);
        else if (!tree) tree = parsed.step();
        else {
          const shown = {
            lengths: doc.lengths,
            text: markdown,
            pieces: [packPiece(tree)],
            pending: true,
            ask,
          };
          setState((s) => (s.pieces.length === 0 ? shown : s));
          return false;
        }
        return true;
      };
      const step = () => {
        const began = performance.now();
        if (!live || !empty.current || !unlessMismatch(next)) return;
        // After a long step a frame is drawn first: the engine drew none between two such steps.
        if (performance.now() - began < FRAME_MS || typeof requestAnimationFrame !== "function") {
          first = setTimeout(step, 0);
        } else frame = requestAnimationFrame(() => (first = setTimeout(step, 0)));
      };
      first = setTimeout(step, 0);
    }
    return () => {
      clearTimeout(first);
      if (frame !== undefined) cancelAnimationFrame(frame);
      clearTimeout(batch);
      live = false;
      target?.removeEventListener("message", onMessage);
      if (!finished && target) postTo(target, { stop: job });
      finish();
    };
  }, [large, inThread, markdown]);

  if (error) throw new Error(error);
  if (here) return here;
  return large ? state : null;
}
