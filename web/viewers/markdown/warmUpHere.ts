// The page's own run of the warm-up document, once the viewer has loaded ahead: one piece a
// task, made and turned into elements as a drawn piece is, so the first large document's first
// piece (made on the page's thread) finds the pipeline's code compiled.
import { chunkMarkdown, type ChunkedMarkdown } from "./chunkPipeline";
import { hastToReact } from "./hastToReact";
import { packPiece, unpackTree } from "./pieceProtocol";
import { WARM_UP } from "./warmUp";

export function warmUpHere(): void {
  let doc: ChunkedMarkdown;
  try {
    doc = chunkMarkdown(WARM_UP, 1, 1);
  } catch {
    return;
  }
  let index = 0;
  const step = () => {
    try {
      hastToReact(unpackTree(packPiece(doc.render(index)).tree), {});
    } catch {
      // Only a warm-up: the documents themselves report their failures.
      return;
    }
    if (++index < doc.count) setTimeout(step, 0);
  };
  setTimeout(step, 0);
}
