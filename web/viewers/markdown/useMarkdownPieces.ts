// A large document's rendered pieces, made by the Markdown worker and shown as they arrive;
// without workers (tests) the pieces are made here at once. Only the React elements are kept,
// so `components` must stay the same object for the viewer's life.
import { startTransition, useEffect, useMemo, useState, type ReactNode } from "react";
import type { Components } from "react-markdown";
import { chunkMarkdown, ChunkMismatch, wholeMarkdown } from "./chunkPipeline";
import { hastToReact } from "./hastToReact";
import { FIRST_PIECE, PIECE, type PieceReply } from "./pieceProtocol";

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

function renderHere(markdown: string, components: Components): ReactNode[] {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    return Array.from({ length: doc.count }, (_, i) => hastToReact(doc.render(i), components));
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return [hastToReact(wholeMarkdown(markdown), components)];
  }
}

export interface MarkdownPieces {
  nodes: ReactNode[];
  /** More pieces are on their way. */
  pending: boolean;
}

/** `null` while `markdown` is not large: the caller renders it directly. */
export function useMarkdownPieces(
  markdown: string,
  large: boolean,
  components: Components,
  documentKey: string | undefined,
): MarkdownPieces | null {
  const inThread = large && typeof Worker === "undefined";
  const here = useMemo(
    () => (inThread ? renderHere(markdown, components) : null),
    [inThread, markdown, components],
  );
  const [nodes, setNodes] = useState<ReactNode[]>([]);
  const [pending, setPending] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [shownKey, setShownKey] = useState(documentKey);
  // Another document starts from nothing; a new version of the same one replaces piece by piece.
  if (shownKey !== documentKey) {
    setShownKey(documentKey);
    setNodes([]);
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
    setPending(true);
    const onMessage = (event: MessageEvent<PieceReply>) => {
      const reply = event.data;
      if (!live || reply.job !== job) return;
      if ("error" in reply || reply.count !== null) finish();
      if ("error" in reply) {
        setError(reply.error);
        return;
      }
      const node = hastToReact(reply.tree, components);
      const apply = () => {
        setPending(reply.count === null);
        setNodes((old) => {
          const next = old.slice(0, reply.count ?? Math.max(old.length, reply.index + 1));
          next[reply.index] = node;
          return next;
        });
      };
      // The first piece is the first screen; later ones may wait for a quiet moment.
      if (reply.index === 0) apply();
      else startTransition(apply);
    };
    void markdownWorker().then((w) => {
      if (!live) return;
      target = w;
      w.addEventListener("message", onMessage);
      w.postMessage({ job, markdown });
    });
    return () => {
      live = false;
      target?.removeEventListener("message", onMessage);
      finish();
    };
  }, [large, inThread, markdown, components]);

  if (error) throw new Error(error);
  if (here) return { nodes: here, pending: false };
  return large ? { nodes, pending } : null;
}
