import { insertLink, prefixLine, wrapBlock, wrapSelection, type EditResult } from "./transforms";

/** The text with the result's selection marked by brackets, for readable expectations. */
function marked(r: EditResult): string {
  const t = r.newContent;
  return `${t.slice(0, r.cursorStart)}[${t.slice(r.cursorStart, r.cursorEnd)}]${t.slice(r.cursorEnd)}`;
}

describe("prefixLine", () => {
  it.each([
    ["at the start of the text", "abc", 0, 0, "# ", "# []abc"],
    ["on the line of the selection start", "one\ntwo", 5, 6, "# ", "one\n# t[w]o"],
    ["only on the first line of a multi-line selection", "a\nb\nc", 2, 5, "- ", "a\n- [b\nc]"],
    ["twice, without toggling", "# x", 2, 2, "# ", "# # []x"],
    ["at a start just after a line feed", "\nx", 0, 0, "> ", "> []\nx"],
  ])("prefixes %s", (_case, text, start, end, prefix, expected) => {
    expect(marked(prefixLine(text, start, end, prefix))).toBe(expected);
  });
});

describe("wrapSelection", () => {
  it("wraps the selection and keeps it selected", () => {
    expect(marked(wrapSelection("say hi now", 4, 6, "**"))).toBe("say **[hi]** now");
  });
  it("inserts a selected placeholder without a selection", () => {
    expect(marked(wrapSelection("ab", 1, 1, "**"))).toBe("a**[text]**b");
    expect(marked(wrapSelection("", 0, 0, "`"))).toBe("`[text]`");
  });
  it("counts characters outside the BMP as the editor does", () => {
    expect(marked(wrapSelection("😀x", 2, 3, "*"))).toBe("😀*[x]*");
  });
});

describe("wrapBlock", () => {
  const fence = "```";
  it("puts a word selected mid-line on lines of its own", () => {
    expect(marked(wrapBlock("a word b", 2, 6, fence, fence))).toBe("a \n```\n[word]\n```\n b");
  });
  it("adds no line feeds where the text already has them", () => {
    expect(marked(wrapBlock("x\nword\ny", 2, 6, fence, fence))).toBe("x\n```\n[word]\n```\ny");
    expect(marked(wrapBlock("word", 0, 4, fence, fence))).toBe("```\n[word]\n```");
  });
  it("leaves the cursor on the empty line inside without a selection", () => {
    expect(marked(wrapBlock("ab", 1, 1, fence, fence))).toBe("a\n```\n[]\n```\nb");
    expect(marked(wrapBlock("", 0, 0, fence, fence))).toBe("```\n[]\n```");
  });
});

describe("insertLink", () => {
  it("selects the url placeholder when text was selected", () => {
    expect(marked(insertLink("see docs here", 4, 8))).toBe("see [docs]([url]) here");
  });
  it("selects the label placeholder without a selection", () => {
    expect(marked(insertLink("x", 1, 1))).toBe("x[[text]](url)");
  });
});
