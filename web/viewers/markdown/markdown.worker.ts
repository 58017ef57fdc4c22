// Renders large Markdown documents to HTML trees off the page's main thread, piece by piece,
// first piece first. A newer document stops the one in progress between pieces. A fresh worker
// first renders a small document of its own, so the engine has compiled the pipeline's code
// before the first real piece.
import { chunkMarkdown, ChunkMismatch, wholeMarkdown } from "./chunkPipeline";
import { FIRST_PIECE, packPiece, PIECE, type PieceReply, type PieceRequest } from "./pieceProtocol";
import { WARM_UP } from "./warmUp";

let latest = 0;

const post = (reply: PieceReply) => postMessage(reply);
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

async function run({ job, markdown }: { job: number; markdown: string }): Promise<void> {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    post({ job, lengths: doc.lengths });
    for (let i = 0; i < doc.count; i++) {
      if (job !== latest) return;
      post({ job, index: i, ...packPiece(doc.render(i)), last: i === doc.count - 1 });
      await pause();
    }
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) {
      post({ job, error: String(e) });
      return;
    }
    if (job !== latest) return;
    post({ job, lengths: [markdown.length] });
    post({ job, index: 0, ...packPiece(wholeMarkdown(markdown)), last: true });
  }
}

function warmUp(): void {
  try {
    const doc = chunkMarkdown(WARM_UP, 1, 1);
    for (let i = 0; i < doc.count; i++) packPiece(doc.render(i));
  } catch {
    // Only a warm-up: the documents themselves report their failures.
  }
}

onmessage = (event: MessageEvent<PieceRequest>) => {
  const request = event.data;
  if ("stop" in request) {
    // The document is no longer shown: its remaining pieces are not made.
    if (request.stop === latest) latest = 0;
    return;
  }
  latest = request.job;
  void run(request);
};

warmUp();
