// The page's own run of the warm-up document, once the viewer has loaded ahead: one piece a
// task, made and turned into elements as a drawn piece is, so the first large document's first
// piece (made on the page's thread) finds the pipeline's code compiled; then the pieces are laid
// out unseen, so the formulas' style rules and fonts are ready too (met for the first time, they
// held a README's first screen for some 300 ms); last, the split of a long text (see warmUp.ts).
// A large document shown meanwhile compiles it itself: the warm-up stops, to leave it the thread.
import { toHtml } from "hast-util-to-html";
import { chunkMarkdown, type ChunkedMarkdown } from "./chunkPipeline";
import { splitMarkdown } from "./chunkSplit";
import { hastToReact } from "./hastToReact";
import { FIRST_PIECE, packPiece, PIECE, unpackTree } from "./pieceProtocol";
import { largeDocumentShown } from "./useMarkdownPieces";
import { WARM_UP, warmUpSplitText } from "./warmUp";
import { layOutUnseen } from "./warmUpStyles";

export function warmUpHere(): void {
  let doc: ChunkedMarkdown | null = null;
  let index = 0;
  const html: string[] = [];
  let laidOut = false;
  const step = () => {
    if (largeDocumentShown()) return;
    try {
      if (!doc) doc = chunkMarkdown(WARM_UP, 1, 1);
      else if (index < doc.count) {
        const tree = unpackTree(packPiece(doc.render(index++)).tree);
        html.push(toHtml(tree));
        hastToReact(tree, {});
      } else if (!laidOut) {
        laidOut = true;
        layOutUnseen(html.join("\n"));
      } else {
        splitMarkdown(warmUpSplitText(), FIRST_PIECE, PIECE);
        return;
      }
    } catch {
      // Only a warm-up: the documents themselves report their failures.
      return;
    }
    setTimeout(step, 0);
  };
  setTimeout(step, 0);
}
