import { fireEvent, render, screen } from "@testing-library/react";
import GithubSlugger from "github-slugger";
import { MarkdownViewer } from "../markdown/MarkdownViewer";
import { DocumentToc } from "./DocumentToc";
import { EpubChapterToc } from "./EpubChapterToc";
import { extractTocEntries, headingText, replaceShortcodes, tocExtraction } from "./headings";
import { tocWidthAt } from "./TocResizeHandle";

const scrollIntoArea = vi.hoisted(() => vi.fn());
vi.mock("../shared/scrollArea", () => ({ scrollIntoArea }));

const ids = (md: string, max = 6) => extractTocEntries(md, max).map((e) => e.id);

describe("extractTocEntries", () => {
  it.each([
    ["# Hi :rocket: there", "hi--there"],
    ["## two  spaces", "two--spaces"],
    ["### Über uns", "über-uns"],
    ["# **Bold** `code` [link](x.md) *it*", "bold-code-link-it"],
    ["## Install {#setup}", "setup"],
    ["## Closed ##", "closed"],
    ["# :unknown_name: x", "unknown_name-x"],
  ])("%s has the id %s", (md, id) => {
    expect(ids(md)).toEqual([id]);
  });

  it("numbers repeats over all levels before filtering, afresh on every scan", () => {
    const md = "# A\n#### A\n## A {#a}\n## A\n";
    expect(ids(md, 3)).toEqual(["a", "a", "a-2"]);
    expect(ids(md, 3)).toEqual(["a", "a", "a-2"]);
    expect(extractTocEntries(md, 3).map((e) => e.text)).toEqual(["A", "A", "A"]);
  });

  it("skips fenced regions wherever the runs stand and reads a heading broken over a line", () => {
    const md = "```\n# In fence\n```\ntext ~~~ # x\n# Not\n~~~\n#\nNext line";
    expect(extractTocEntries(md, 6)).toEqual([{ id: "next-line", text: "Next line", level: 1 }]);
  });

  it("leaves out headings inside HTML comments, as the rendered document does", () => {
    const md =
      "# Kept\n\n<!--\n# Old title\n## Draft\n-->\n\n## After <!-- note -->\n\n" +
      "text <!-- a\n# Shown\n-->\n\n  <!-- never closed\n# Gone\n";
    expect(extractTocEntries(md, 6).map((e) => [e.id, e.text])).toEqual([
      ["kept", "Kept"],
      ["after-", "After"],
      ["shown", "Shown"],
    ]);
    const { container } = render(<MarkdownViewer content={md} />);
    expect([...container.querySelectorAll("h1,h2")].map((h) => h.id)).toEqual(ids(md));
  });

  it("gives the ids the rendered document gives its headings", () => {
    const md =
      "# Intro\n\n## Intro\n\n## Hi :tada: there\n\n## Über uns\n\n## Set {#custom}\n\n## A `b` **c**\n\n### Intro\n";
    const { container } = render(<MarkdownViewer content={md} />);
    const rendered = [...container.querySelectorAll("h1,h2,h3")].map((h) => h.id);
    expect(ids(md)).toEqual(rendered);
  });
});

// The outline as first written with the renderer's slugger and regular expressions: the scan
// that reads each heading text once must give the same entries.
function referenceEntries(content: string, maxLevel: number) {
  let text = content;
  for (const fence of [/```[\s\S]*?```/g, /~~~[\s\S]*?~~~/g]) text = text.replace(fence, "");
  text = text.replace(/^ {0,3}<!--[\s\S]*?-->.*$/gm, "").replace(/^ {0,3}<!--[\s\S]*$/m, "");
  const slugger = new GithubSlugger();
  const all = [...text.matchAll(/^(#{1,6})\s+(.+)$/gm)].map((m) => {
    const raw = m[2]!.replace(/(?:^|\s+)#+\s*$/, "");
    const explicit = /\{#([^\r\n\\{]*?)\}/.exec(raw)?.[1];
    // Comments go from the rendered text; the blanks beside them stay in its slug.
    const rendered = raw.includes("<!--") ? raw.trim().replace(/<!--[\s\S]*?-->/g, "") : raw;
    const shown = headingText(rendered);
    const slugged = rendered === raw ? shown : headingText(rendered, false);
    const id = explicit ? explicit : slugger.slug(replaceShortcodes(slugged));
    return { id, text: shown, level: m[1]!.length };
  });
  return all.filter((e) => e.level <= maxLevel);
}

describe("extractTocEntries against the reference scan", () => {
  const pieces = [
    "# A\n",
    "## A\n",
    "### A-1\n",
    "## A {#a-1}\n",
    "## {#}\n",
    "# a 1\n",
    "#### Deep ##\n",
    "```\n",
    "~~~\n",
    "`` ` ``\n",
    "text ``` inline\n",
    "#\n",
    "\n",
    "## :tada: x\n",
    "# __proto__\n",
    "#NoSpace\n",
    "## Über\r\n",
    "- item\n",
    "    # indented\n",
    "<!--\n",
    "-->\n",
    "a <!-- b\n",
    " <!-- c --> d\n",
    "## e <!-- f -->\n",
  ];
  it("gives the same entries on random documents of headings, fences and repeats", () => {
    let seed = 7;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    for (let round = 0; round < 400; round++) {
      const doc = Array.from(
        { length: 1 + Math.floor(next() * 30) },
        () => pieces[Math.floor(next() * pieces.length)],
      ).join("");
      const max = 1 + Math.floor(next() * 6);
      expect(extractTocEntries(doc, max), JSON.stringify(doc)).toEqual(referenceEntries(doc, max));
    }
  });
});

describe("the outline in slices", () => {
  it("is the outline read at once", () => {
    const md = Array.from(
      { length: 3000 },
      (_, i) => `## Part ${i % 7}\n\n\`\`\`\n# in a fence\n\`\`\`\n### Sub ${i}`,
    ).join("\n\n");
    const extraction = tocExtraction(md, 3);
    let slices = 1;
    let entries = extraction.step(0);
    for (; !entries; slices++) entries = extraction.step(0);
    expect(slices).toBeGreaterThan(3);
    expect(entries).toEqual(extractTocEntries(md, 3));
  });
});

describe("DocumentToc", () => {
  it("indents by level from the shallowest and scrolls to the heading", () => {
    render(
      <>
        <DocumentToc content={"## First\n### Second\n#### Deep"} />
        <h2 id="second">target</h2>
      </>,
    );
    expect(screen.getByText("Contents")).toBeTruthy();
    expect(screen.queryByText("Deep")).toBeNull();
    const first = screen.getByTitle("First");
    const second = screen.getByTitle("Second");
    expect([first.style.paddingLeft, second.style.paddingLeft]).toEqual(["16px", "32px"]);
    fireEvent.click(second);
    expect(scrollIntoArea).toHaveBeenCalledExactlyOnceWith(document.getElementById("second"));
  });

  it("shows nothing when only fenced headings exist", () => {
    const { container } = render(<DocumentToc content={"```\n# Fenced\n```"} />);
    expect(container.innerHTML).toBe("");
  });
});

describe("EpubChapterToc", () => {
  it("marks the current chapter, nests sub-items and navigates by href", () => {
    const onNavigate = vi.fn();
    render(
      <EpubChapterToc
        toc={[
          { href: "a.xhtml", label: " One ", subitems: [{ href: "b.xhtml", label: "Two" }] },
          { id: "c", href: "c.xhtml", label: "Three" },
        ]}
        currentChapter="One"
        onNavigate={onNavigate}
      />,
    );
    expect(screen.getByText("One").getAttribute("aria-current")).toBe("true");
    expect(screen.getByText("Two").style.paddingLeft).toBe("24px");
    fireEvent.click(screen.getByText("Two"));
    expect(onNavigate).toHaveBeenCalledWith("b.xhtml");
  });
});

describe("tocWidthAt", () => {
  const body = { left: 100, right: 1100 } as DOMRect;
  it.each([
    [350, "left", 250],
    [150, "left", 180],
    [900, "left", 400],
    [850, "right", 250],
    [1090, "right", 180],
  ] as const)("pointer at %d with the outline %s gives %d", (x, side, width) => {
    expect(tocWidthAt(x, body, side)).toBe(width);
  });
});

describe("a long outline", () => {
  it("draws the entries in view and the others when scrolled to", () => {
    const md = Array.from({ length: 1000 }, (_, i) => `## H${i}`).join("\n\n");
    const { container } = render(<DocumentToc content={md} />);
    const listed = () => container.querySelectorAll(".toc-sidebar li button").length;
    expect(listed()).toBeGreaterThan(10);
    expect(listed()).toBeLessThan(200);
    expect(screen.queryByTitle("H999")).toBeNull();
    const panel = container.querySelector<HTMLElement>(".toc-sidebar")!;
    // The rows above and below stand as space, so the panel keeps the whole list's height.
    const list = panel.querySelector("ul")!;
    const below = list.lastElementChild as HTMLElement;
    expect(parseFloat(list.style.paddingTop) + parseFloat(below.style.height)).toBe(
      28 * (1000 - listed()),
    );
    panel.scrollTop = 28 * 990;
    fireEvent.scroll(panel);
    expect(screen.getByTitle("H999")).toBeTruthy();
    expect(screen.queryByTitle("H0")).toBeNull();
  });
});
