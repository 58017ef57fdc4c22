import type { EpubTocItem } from "../toc/EpubChapterToc";
import { chapterLabel, epubFontSize, epubTheme, pageColours } from "./epubTheme";

const toc: EpubTocItem[] = [
  { href: "text/cover.xhtml", label: " Cover " },
  {
    href: "text/part.xhtml",
    label: "Part",
    subitems: [
      { href: "text/chapter-one.xhtml#start", label: "Chapter one" },
      { href: "text/chapter-two.xhtml", label: "  Chapter two\n" },
    ],
  },
];

describe("chapterLabel", () => {
  it.each([
    ["OEBPS/text/cover.xhtml", "Cover"],
    ["OEBPS/text/chapter-two.xhtml", "Chapter two"],
    ["OEBPS/text/chapter-one.xhtml", "Chapter one"],
    ["OEBPS/text/appendix.xhtml", ""],
  ])("a location in %s reports %j", (href, label) => {
    expect(chapterLabel(toc, href)).toBe(label);
  });

  it("takes an entry before its sub-entries, and an entry without label as empty", () => {
    const nested: EpubTocItem[] = [
      { href: "a.xhtml", label: "Outer", subitems: [{ href: "a.xhtml#x", label: "Inner" }] },
    ];
    expect(chapterLabel(nested, "a.xhtml")).toBe("Outer");
    expect(chapterLabel([{ href: "b.xhtml" } as EpubTocItem], "b.xhtml")).toBe("");
  });
});

describe("the book's dress", () => {
  it.each([
    [16, "100%"],
    [20, "125%"],
    [15, "94%"],
  ])("font size %i is %s", (size, percent) => {
    expect(epubFontSize(size)).toBe(percent);
  });

  it("takes the page's colours, with defaults for empty variables", () => {
    document.documentElement.style.setProperty("--theme-text-primary", "#111111");
    try {
      const colours = pageColours();
      expect(colours.text).toBe("#111111");
      expect(colours.background).toBe("#ffffff");
      const theme = epubTheme(colours, "Serif", "tall");
      expect(theme.body).toMatchObject({
        color: "#111111",
        background: "#ffffff",
        "font-family": "Serif",
        "line-height": "1.6",
        padding: "0 16px !important",
      });
      expect(theme.a!.color).toBe("#0969da");
      expect(theme["a:hover"]!.color).toBe("#0550ae");
      expect(epubTheme(colours, "Serif", 1.8).body!["line-height"]).toBe("1.8");
    } finally {
      document.documentElement.style.removeProperty("--theme-text-primary");
    }
  });
});
