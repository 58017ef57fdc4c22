import { chunkMarkdown } from "./chunkPipeline";
import { PieceSchedule, type MadePiece } from "./pieceSchedule";

const TEXT = [
  "# Intro\n\nSee [the guide][g].",
  "## Usage\n\nOne.",
  "## Usage\n\nTwo, with a note[^n].",
  "## Usage {#own}\n\nThree.",
  "## Usage\n\nFour [g].",
  '## End\n\n[g]: https://x.org/guide "Guide"\n\n[^n]: The note.',
].join("\n\n");

const run = (order: PieceSchedule) => {
  const made: MadePiece[] = [];
  while (!order.done) {
    const step = order.step();
    if (step) made.push(step);
  }
  return made;
};

describe("the order a document's pieces are made in", () => {
  it("is the text's order until the reader wants a piece, which then comes first and as made in order", () => {
    const inOrder = run(new PieceSchedule(chunkMarkdown(TEXT, 1, 1)));
    expect(inOrder.map((m) => m.index)).toEqual([0, 1, 2, 3, 4, 5]);
    expect(inOrder.at(-1)!.last).toBe(true);

    const order = new PieceSchedule(chunkMarkdown(TEXT, 1, 1));
    order.step();
    order.want([4, 1]);
    const made = run(order);
    // Piece 4 comes ahead, numbered as in the whole text (the heading with its own id takes no
    // number), and is not sent again; piece 1 is next in order anyway.
    expect(made.map((m) => m.index)).toEqual([4, 1, 2, 3, 5]);
    expect(made[0]!.piece).toEqual(inOrder[4]!.piece);
    expect(made[0]!.piece.ids).toContain("usage-2");
    expect(made.at(-1)).toMatchObject({ index: 5, last: true });
  });

  it("puts the piece of a heading jumped to first, and sends it again when made in order differs", () => {
    const order = new PieceSchedule(chunkMarkdown(TEXT, 1, 1));
    order.step();
    expect(order.find(["nowhere"])).toBe(false);
    expect(order.find(["end"])).toBe(true);
    const made = run(order);
    expect(made.map((m) => m.index)).toEqual([5, 1, 2, 3, 4, 5]);
    // Made ahead, the last piece has no footnote section yet; in order it has.
    expect(made[0]!.piece.ids).toContain("end");
    expect(made[0]!.piece.tree).not.toContain("footnotes");
    expect(made.at(-1)!.piece.tree).toContain("footnotes");
  });
});
