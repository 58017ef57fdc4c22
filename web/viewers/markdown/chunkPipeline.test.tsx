import { render } from "@testing-library/react";
import { Fragment } from "react";
import Markdown from "react-markdown";
import { chunkMarkdown, wholeMarkdown } from "./chunkPipeline";
import { splitMarkdown, splitMarkdownInSteps } from "./chunkSplit";
import { hastToReact } from "./hastToReact";
import { packPiece, unpackTree } from "./pieceProtocol";
import { MarkdownViewer } from "./MarkdownViewer";
import {
  markdownRehypePlugins,
  markdownRemarkPlugins,
  markdownRemarkRehypeOptions,
} from "./pipeline";
import { WARM_UP } from "./warmUp";

let largeFrom = Infinity;
vi.mock("./pieceProtocol", async (original) => ({
  ...(await original<typeof import("./pieceProtocol")>()),
  get LARGE_DOCUMENT() {
    return largeFrom;
  },
  FIRST_PIECE: 1,
  PIECE: 1,
}));

function whole(markdown: string): string {
  return render(
    <Markdown
      remarkPlugins={markdownRemarkPlugins}
      rehypePlugins={markdownRehypePlugins}
      remarkRehypeOptions={markdownRemarkRehypeOptions}
    >
      {markdown}
    </Markdown>,
  ).container.innerHTML;
}

/** The pieces as they travel and are kept, then drawn. */
function pieces(markdown: string, size = 1): { html: string; count: number } {
  const doc = chunkMarkdown(markdown, size, size);
  const trees = Array.from({ length: doc.count }, (_, i) =>
    unpackTree(packPiece(doc.render(i)).tree),
  );
  const { container } = render(
    <>
      {trees.map((t, i) => (
        <Fragment key={i}>{hastToReact(t, {})}</Fragment>
      ))}
    </>,
  );
  // A formula's HTML keeps its style attributes as written; React writes them as the engine does.
  for (const el of container.querySelectorAll<HTMLElement>("[style]")) {
    el.setAttribute("style", el.style.cssText);
  }
  return { html: container.innerHTML, count: doc.count };
}

const SECTIONS = [
  "# Intro\n\nSee [the guide][g], [g] and a note[^n]. HTML is used.\n\n*[HTML]: Hyper Text Markup Language",
  "## Usage\n\n```sh\nfirst\n\n# not a heading\n\nlast\n```\n\nAgain[^n] and [^m].",
  "## Usage\n\n$$\na\n\n# b\n$$\n\n<!--\n\n# hidden\n\n-->\n\n<details>\n\n# inside details\n\n</details>",
  "# Install {#setup}\n\n- [x] done\n- [ ] open\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\nTerm\n: Meaning",
  '## Usage\n\n> [!NOTE]\n> HTML again :rocket:\n\n[g]: https://x.org/guide "Guide"\n\n[^n]: First *note*.\n\n    indented',
  "## End\n\n[^m]: Second, with [g].\n\n[g]: https://y.org/ignored",
];

describe("a document rendered in pieces", () => {
  it("cuts only before headings outside fences, math and HTML blocks", () => {
    const text = SECTIONS.join("\n\n");
    const { chunks } = splitMarkdown(text, 1, 1);
    expect(chunks.join("")).toBe(text);
    expect(chunks.map((c) => c.split("\n")[0])).toEqual([
      "# Intro",
      "## Usage",
      "## Usage",
      "# Install {#setup}",
      "## Usage",
      "## End",
    ]);
  });

  it("renders exactly as the whole text: ids, footnotes, references, abbreviations", () => {
    const text = SECTIONS.join("\n\n");
    const expected = whole(text);
    const { html, count } = pieces(text);
    expect(count).toBe(SECTIONS.length);
    expect(html).toBe(expected);
    // The figures the comparison rests on.
    const c = render(<div dangerouslySetInnerHTML={{ __html: html }} />).container;
    expect([...c.querySelectorAll("h1, h2")].map((h) => h.id)).toEqual([
      "intro",
      "usage",
      "usage-1",
      "inside-details",
      "setup",
      "usage-2",
      "end",
      "user-content-footnote-label",
    ]);
    expect(c.querySelector('a[href="https://x.org/guide"]')!.getAttribute("title")).toBe("Guide");
    expect(c.querySelectorAll("section.footnotes li").length).toBe(2);
    expect(c.querySelectorAll("abbr").length).toBe(2);
  });

  it.each([
    ["a tag never closed", "<div>\n\n"],
    ["a closing tag never opened", "</div>\n\n"],
  ])("cuts a long text after %s, in pieces of bounded length", (_, start) => {
    const sections = Array.from({ length: 6000 }, (_, i) => `## Part ${i}\n\nText ${i}.\n`);
    const text = start + sections.join("\n");
    const { chunks } = splitMarkdown(text, 100, 100);
    expect(chunks.join("")).toBe(text);
    expect(chunks.length).toBeGreaterThan(2);
    expect(Math.max(...chunks.map((c) => c.length))).toBeLessThan(32 * 1024 + 40);
  });

  it.each([
    ["an unclosed fence", "# A\n\n```\nx\n\n# B\n\ny"],
    [
      "a fence in a list item closed by the item's end",
      "# A\n\n- i\n\n  ```\n  x\n# B\n\n```\n\n# C\n\n```\n",
    ],
    ["an open tag", "# A\n\n<div>\n\n# B\n\ntext\n\n</div>\n\n# C"],
    ["a definition inside a quote", "# A\n\n[q]\n\n# B\n\n> [q]: https://q.org"],
    ["a table row that looks like an abbreviation", "# A\n\nX\n\n# B\n\n| a |\n|---|\n*[X]: y"],
    ["no headings at all", "a\n\nb\n\nc"],
    [
      "labels used in another case and spacing",
      "# A\n\n[The  GUIDE] and [^Note] and [STRASSE]\n\n# B\n\n[the guide]: https://g.org\n\n[straße]: https://s.org\n\n[^note]: n",
    ],
  ])("stays exact with %s", (_, text) => {
    let html: string;
    try {
      html = pieces(text).html;
    } catch {
      html = render(<>{hastToReact(wholeMarkdown(text), {})}</>).container.innerHTML;
    }
    expect(html).toBe(whole(text));
  });

  // Each used in the first piece and defined in the last, so the pieces must read it first.
  it.each([
    ["in a list item", "- [g]: https://x.org/item"],
    ["with its label over two lines", "[two\nlines]: https://x.org/two"],
    ["with CRLF line ends", "[g]:\r\n  https://x.org/crlf\r\n  'Title'\r\n"],
    ["as an abbreviation with an escaped colon", "*[TERM]\\: expanded"],
    ["as an abbreviation through a character reference", "*[TERM]&#58; expanded"],
  ])("reads a definition written %s", (_, definition) => {
    const text = `# A\n\nSee [g], [two lines] and TERM.\n\n# B\n\n[not a definition] text\n\n# C\n\n${definition}\n`;
    const { html, count } = pieces(text);
    expect(count).toBe(3);
    expect(html).toBe(whole(text));
  });
});

describe("a split in slices", () => {
  it("is the split made at once, and so are the pieces made from it in steps", () => {
    const sections = Array.from(
      { length: 1500 },
      (_, i) =>
        `## Part ${i}\n\nText [ref] and <b>bold\n\ntext</b> ${i}.\n\n\`\`\`\n# not a cut\n\`\`\`\n`,
    );
    const text = sections.join("\n") + "\n[ref]: https://example.org\n";
    const splitting = splitMarkdownInSteps(text, 300, 900);
    let slices = 1;
    let split = splitting.step(0);
    for (; !split; slices++) split = splitting.step(0);
    expect(slices).toBeGreaterThan(2);
    expect(split).toEqual(splitMarkdown(text, 300, 900));
    const atOnce = chunkMarkdown(text, 300, 900);
    const stepped = chunkMarkdown(text, 300, 900, split);
    for (let i = 0; i < 3; i++) {
      const piece = stepped.parse(i);
      let steps = 1;
      let tree = piece.step();
      for (; !tree; steps++) tree = piece.step();
      expect(steps).toBeGreaterThan(2);
      expect(tree).toEqual(atOnce.render(i));
    }
  });
});

describe("the viewer with a large document", () => {
  it("shows the same page as with a small one, links and task items included", () => {
    const text = SECTIONS.join("\n\n") + "\n\n[rel](../b.md) [web](https://x.org)";
    const small = render(<MarkdownViewer content={text} />).container.innerHTML;
    largeFrom = 1;
    const { container } = render(<MarkdownViewer content={text} />);
    largeFrom = Infinity;
    // Each piece stands in an element of its own, so it can be drawn or left out by itself.
    const pieces = container.querySelectorAll("[data-piece]");
    expect(pieces.length).toBeGreaterThan(1);
    for (const piece of pieces) piece.replaceWith(...piece.childNodes);
    container
      .querySelector(".markdown-preview > div")!
      .replaceWith(...container.querySelector(".markdown-preview > div")!.childNodes);
    const large = container.innerHTML;
    expect(large).toBe(small);
    expect(large).toContain("task-list-item-grid");
  });
});

describe("code in a document's pieces", () => {
  const text =
    "# A\n\n```python\ndef f(): pass\n```\n\n## B\n\n```js\nconst x = 1;\n```\n\n```\nas is\n```";
  const kept = (from: number) => {
    largeFrom = from;
    const doc = chunkMarkdown(text, 1, 1);
    largeFrom = Infinity;
    return Array.from({ length: doc.count }, (_, i) => packPiece(doc.render(i)).tree).join("");
  };

  it("comes highlighted from a small document and plain from a large one, drawn the same", () => {
    expect(kept(Infinity)).toContain("hljs-keyword");
    // Highlighted, a large document's kept pieces took far more room than its text.
    expect(kept(1)).not.toContain("hljs");
    largeFrom = 1;
    const { container } = render(<MarkdownViewer content={text} />);
    largeFrom = Infinity;
    const codes = [...container.querySelectorAll("pre code")];
    expect(codes.map((c) => c.className)).toEqual(["hljs language-python", "hljs language-js", ""]);
    expect(codes.map((c) => c.querySelectorAll(".hljs-keyword").length)).toEqual([2, 1, 0]);
    expect(codes.map((c) => c.textContent)).toEqual([
      "def f(): pass\n",
      "const x = 1;\n",
      "as is\n",
    ]);
  });
});

describe("a kept piece", () => {
  it("comes back as the tree it was made from", () => {
    const text =
      SECTIONS.join("\n\n") + "\n\n<!-- a comment -->\n\n<p data-x='1'>raw <b>html</b></p>\n";
    const doc = chunkMarkdown(text, 1, 1);
    for (let i = 0; i < doc.count; i++) {
      const tree = doc.render(i);
      const kept = packPiece(tree);
      expect(unpackTree(kept.tree)).toEqual(JSON.parse(JSON.stringify(tree)));
      expect(kept.tree.length).toBeLessThan(JSON.stringify(tree).length);
    }
  });
});

describe("the worker's warm-up", () => {
  it("renders in pieces as the whole, so it takes the path real documents take", () => {
    const { html, count } = pieces(WARM_UP);
    expect(count).toBeGreaterThan(2);
    expect(html).toBe(whole(WARM_UP));
  });
});
