// Renders large Markdown documents to HTML trees off the page's main thread, piece by piece,
// first piece first, then the pieces the reader has in view or jumped to, then the rest in
// order (see pieceSchedule.ts). A newer document stops the one in progress between pieces. A fresh worker
// first renders a small document of its own, so the engine has compiled the pipeline's code
// before the first real piece, unless a document is already waiting; it says when that is done
// and whenever it has no document left in hand.
import { chunkMarkdown, ChunkMismatch, wholeMarkdown } from "./chunkPipeline";
import { splitMarkdown } from "./chunkSplit";
import { FIRST_PIECE, packPiece, PIECE, type PieceReply, type PieceRequest } from "./pieceProtocol";
import { PieceSchedule } from "./pieceSchedule";
import { WARM_UP, warmUpSplitText } from "./warmUp";

/** What the worker holds between messages. */
const state: {
  /** The newest document; 0 once it is no longer shown. */
  latest: number;
  /** The document in progress, with what the reader asked for. */
  schedule: { job: number; order: PieceSchedule } | null;
  /** The last document given, and how many are being rendered. */
  seen: number;
  active: number;
} = { latest: 0, schedule: null, seen: 0, active: 0 };

const post = (reply: PieceReply) => postMessage(reply);
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

async function run({ job, markdown }: { job: number; markdown: string }): Promise<void> {
  state.active++;
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    const order = new PieceSchedule(doc);
    state.schedule = { job, order };
    while (!order.done) {
      if (job !== state.latest) return;
      const made = order.step();
      if (made) {
        const { index, piece, last } = made;
        // The pieces' lengths come with the first piece, so the page lays both out at once.
        post(
          index === 0
            ? { job, lengths: doc.lengths, index, ...piece, last }
            : { job, index, ...piece, last },
        );
      }
      await pause();
    }
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) {
      post({ job, error: String(e) });
      return;
    }
    if (job !== state.latest) return;
    post({
      job,
      lengths: [markdown.length],
      index: 0,
      ...packPiece(wholeMarkdown(markdown)),
      last: true,
    });
  } finally {
    if (state.schedule?.job === job) state.schedule = null;
    if (--state.active === 0) post({ idle: true, seen: state.seen });
  }
}

/**
 * Runs of the warm-up document: each worker is fresh (see useMarkdownPieces.ts), and after one run
 * the first piece of a README with math and code still took some 60 % longer than after a few.
 */
const WARM_UP_RUNS = 3;

function warmUp(): void {
  try {
    for (let run = 0; run < WARM_UP_RUNS; run++) {
      const doc = chunkMarkdown(WARM_UP, 1, 1);
      for (let i = 0; i < doc.count; i++) packPiece(doc.render(i));
    }
    splitMarkdown(warmUpSplitText(), FIRST_PIECE, PIECE);
  } catch {
    // Only a warm-up: the documents themselves report their failures.
  }
  post({ idle: true, seen: state.seen });
}

onmessage = (event: MessageEvent<PieceRequest>) => {
  const request = event.data;
  if ("stop" in request) {
    // The document is no longer shown: its remaining pieces are not made.
    if (request.stop === state.latest) state.latest = 0;
    return;
  }
  if ("want" in request) {
    if (state.schedule?.job === request.want) state.schedule.order.want(request.pieces);
    return;
  }
  if ("find" in request) {
    if (state.schedule?.job === request.find) state.schedule.order.find(request.ids);
    return;
  }
  state.latest = state.seen = request.job;
  void run(request);
};

// A document already waiting is its own warm-up: the page's thread shows its first screen meanwhile.
setTimeout(() => {
  if (state.seen === 0) warmUp();
}, 0);
