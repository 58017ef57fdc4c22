import { chunkMarkdown } from "./chunkPipeline";
import { FIRST_PIECE, packPiece, PIECE } from "./pieceProtocol";
import { piecesText } from "./pieceText";

function rendered(markdown: string) {
  const doc = chunkMarkdown(markdown, FIRST_PIECE, PIECE);
  return Array.from({ length: doc.count }, (_, i) => packPiece(doc.render(i)));
}

describe("piecesText", () => {
  it("gives every piece's text as read, and its markup", () => {
    const section = (i: number) =>
      `## Part ${i}\n\nThe area is $x^${i}$ here.\n\n| a | b |\n|---|---|\n| ${i} | two |\n\n` +
      "```js\nlet a = 1;\n```\n\n" +
      "Filler text. ".repeat(60) +
      "\n\n";
    const pieces = rendered(Array.from({ length: 40 }, (_, i) => section(i)).join(""));
    expect(pieces.length).toBeGreaterThan(3);
    const { text, html } = piecesText([...pieces.slice(0, 2), null, ...pieces.slice(2)]);
    expect(text.match(/^Part \d+$/gm)).toHaveLength(40);
    expect(text).toContain("The area is x^39 here.");
    expect(text).toContain("39\ttwo");
    expect(html.match(/<h2 id="part-\d+">/g)).toHaveLength(40);
  });

  it("gives a piece not made yet as its source, escaped in the markup", () => {
    const made = rendered("# One\n\nfirst\n");
    const { text, html } = piecesText([made[0]!, null], 2, () => "## Two <b>\n\nsecond\n");
    expect(text).toBe("One\n\nfirst\n\n## Two <b>\n\nsecond");
    expect(html).toContain("<pre>## Two &#x3C;b>");
  });

  it("gives the pieces not arrived yet as their source: holes, and the pieces past the last", () => {
    const sources = ["# One\n", "# Two\n", "# Three\n", "# Four\n"];
    const made = sources.map((s) => rendered(s)[0]!);
    // As the pieces arrive: the first, then the one in view, and nothing after it yet.
    const arrived: (typeof made)[number][] = [];
    arrived[0] = made[0]!;
    arrived[2] = made[2]!;
    const { text } = piecesText(arrived, 4, (i) => sources[i]!);
    expect(text).toBe("One\n\n# Two\n\nThree\n\n# Four");
  });
});
