// Renders large Markdown documents to HTML trees off the page's main thread, piece by piece,
// first piece first. A newer document stops the one in progress between pieces.
import { chunkMarkdown, ChunkMismatch, wholeMarkdown } from "./chunkPipeline";
import { FIRST_PIECE, PIECE, type PieceReply, type PieceRequest } from "./pieceProtocol";

let latest = 0;

const post = (reply: PieceReply) => postMessage(reply);
const pause = () => new Promise((resolve) => setTimeout(resolve, 0));

async function run({ job, markdown }: PieceRequest): Promise<void> {
  try {
    const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
    for (let i = 0; i < doc.count; i++) {
      if (job !== latest) return;
      post({ job, index: i, tree: doc.render(i), count: i === doc.count - 1 ? doc.count : null });
      await pause();
    }
  } catch (e) {
    if (!(e instanceof ChunkMismatch)) {
      post({ job, error: String(e) });
      return;
    }
    if (job !== latest) return;
    post({ job, index: 0, tree: wholeMarkdown(markdown), count: 1 });
  }
}

onmessage = (event: MessageEvent<PieceRequest>) => {
  latest = event.data.job;
  void run(event.data);
};
