// A large document's rendered pieces, made by the Markdown worker and shown as they arrive;
// without workers (tests) the pieces are made here at once.
import type { Root } from "hast";
import { startTransition, useEffect, useMemo, useState, type ReactNode } from "react";
import type { Components } from "react-markdown";
import { chunkMarkdown, ChunkMismatch, wholeMarkdown } from "./chunkPipeline";
import { hastToReact } from "./hastToReact";
import { FIRST_PIECE, PIECE, type PieceReply } from "./pieceProtocol";

let worker: Promise<Worker> | null = null;
let jobs = 0;

function markdownWorker(): Promise<Worker> {
  worker ??= import("./markdown.worker?worker").then((m) => new m.default());
  return worker;
}

function renderHere(markdown: string): Root[] {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    return Array.from({ length: doc.count }, (_, i) => doc.render(i));
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) throw e;
    return [wholeMarkdown(markdown)];
  }
}

const converted = new WeakMap<Root, { components: Components; node: ReactNode }>();

function toReact(tree: Root, components: Components): ReactNode {
  const hit = converted.get(tree);
  if (hit?.components === components) return hit.node;
  const node = hastToReact(tree, components);
  converted.set(tree, { components, node });
  return node;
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
  const here = useMemo(() => (inThread ? renderHere(markdown) : null), [inThread, markdown]);
  const [trees, setTrees] = useState<Root[]>([]);
  const [pending, setPending] = useState(true);
  const [shownKey, setShownKey] = useState(documentKey);
  // Another document starts from nothing; a new version of the same one replaces piece by piece.
  if (shownKey !== documentKey) {
    setShownKey(documentKey);
    setTrees([]);
  }
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    if (!large || inThread) return;
    const job = ++jobs;
    setPending(true);
    let live = true;
    let target: Worker | null = null;
    const onMessage = (event: MessageEvent<PieceReply>) => {
      const reply = event.data;
      if (!live || reply.job !== job) return;
      if ("error" in reply) {
        setError(reply.error);
        return;
      }
      // Later pieces may wait for a quiet moment; the first one is the first screen.
      const apply = () => {
        setPending(reply.count === null);
        setTrees((old) => {
          const next = old.slice(0, reply.count ?? Math.max(old.length, reply.index + 1));
          next[reply.index] = reply.tree;
          return next;
        });
      };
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
    };
  }, [large, inThread, markdown]);

  if (error) throw new Error(error);
  const list = here ?? (large ? trees : null);
  const nodes = useMemo(
    () => (list ? list.map((tree) => toReact(tree, components)) : null),
    [list, components],
  );
  return nodes && { nodes, pending: here === null && pending };
}
