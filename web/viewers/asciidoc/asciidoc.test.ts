import { renderAsciiDocHtml } from "./asciidoc";

function dom(text: string): HTMLElement {
  const div = document.createElement("div");
  div.innerHTML = renderAsciiDocHtml(text);
  return div;
}

const texts = (root: HTMLElement, selector: string) =>
  [...root.querySelectorAll(selector)].map((e) => e.textContent);

describe("renderAsciiDocHtml", () => {
  it("shows the title alone, without author and revision lines", () => {
    const root = dom("= The Book\nAnn Author <ann@x.org>\nv1.2, 2024-01-05\n:toc:\n\nIntro.");
    expect(texts(root, "h1")).toEqual(["The Book"]);
    expect(root.textContent).not.toContain("Ann");
    expect(root.textContent).not.toContain("v1.2");
    expect(root.textContent).not.toContain("toc");
    expect(texts(root, "p")).toEqual(["Intro."]);
  });

  it("makes headings of four levels and leaves five equals signs as text", () => {
    const root = dom("== Two\n\n=== Three\n\n==== Four\n\n===== Five");
    expect(texts(root, "h2,h3,h4")).toEqual(["Two", "Three", "Four"]);
    expect(texts(root, "p")).toEqual(["===== Five"]);
  });

  it("keeps code blocks untouched by the later rules", () => {
    const root = dom(
      "[source,python]\n----\n* not a list *x*\n== no heading\n:attr: kept\n----\n\n----\n_plain_ <b>\n----",
    );
    expect(texts(root, ".code-label")).toEqual(["python"]);
    expect(texts(root, "pre code")).toEqual([
      "* not a list *x*\n== no heading\n:attr: kept",
      "_plain_ <b>",
    ]);
    expect(root.querySelector("li, h2, em, b")).toBeNull();
  });

  it("reads a table with its heading row", () => {
    const root = dom("|===\n| Name | Size\n\n| a | 1\n| b | 2\n|===");
    expect(texts(root, "th")).toEqual(["Name", "Size"]);
    expect(texts(root, "td")).toEqual(["a", "1", "b", "2"]);
  });

  it("leaves a table without cells as text", () => {
    expect(texts(dom("|===\n|==="), "p")).toEqual(["|===\n|==="]);
  });

  it("quotes without the attribution, and notes in their colours", () => {
    const root = dom('[quote, "Someone"]\n____\nWise words.\n____\n\nTIP: Try it.\nCAUTION: Hot.');
    expect(texts(root, "blockquote")).toEqual(["Wise words."]);
    expect(root.textContent).not.toContain("Someone");
    expect(
      [...root.querySelectorAll(".markup-note")].map((e) => [
        e.textContent,
        (e as HTMLElement).dataset.colour,
      ]),
    ).toEqual([
      ["TIP: Try it.", "green"],
      ["CAUTION: Hot.", "orange"],
    ]);
  });

  it("makes one bulleted item with a bold word, and numbered items", () => {
    const root = dom("* has *bold* word\n\n. first\n. second");
    expect(root.querySelectorAll("ul > li")).toHaveLength(1);
    expect(root.querySelector("ul > li")!.innerHTML).toBe("has <strong>bold</strong> word");
    expect(texts(root, "ol > li")).toEqual(["first", "second"]);
  });

  it.each([
    ["_it_ and snake_case_name", "<em>it</em> and snake_case_name"],
    ["`a*b*c` and *b*", "<code>a*b*c</code> and <strong>b</strong>"],
    ["link:https://x.org/_a_[X site]", '<a href="https://x.org/_a_">X site</a>'],
    ["link:other.adoc[]", '<a href="other.adoc">other.adoc</a>'],
    ["link:javascript:alert(1)[bad]", "bad"],
    ['<i>&"', "&lt;i&gt;&amp;&quot;"],
  ])("inline %j", (text, html) => {
    expect(renderAsciiDocHtml(text)).toBe(`<p class="my-2">${html}</p>`);
  });
});
