import { renderRstHtml, renderRstInline } from "./rst";

/** The rendered HTML as a document fragment, for queries. */
function dom(text: string): HTMLElement {
  const div = document.createElement("div");
  div.innerHTML = renderRstHtml(text);
  return div;
}

const texts = (root: HTMLElement, selector: string) =>
  [...root.querySelectorAll(selector)].map((e) => e.textContent);

describe("renderRstHtml", () => {
  it.each([
    ["an overlined title", "=====\nTitle\n=====", "h1", ["Title"]],
    ["an '=' underline is h1", "Title\n=====", "h1", ["Title"]],
    ["a '-' underline is h2", "Part\n----", "h2", ["Part"]],
    ["'~' is h3, '^' h4, '\"' h5", 'A\n~~~\n\nB\n^^^\n\nC\n"""', "h3,h4,h5", ["A", "B", "C"]],
    ["the underline measures the trimmed title", "  Short  \n-----", "h2", ["Short"]],
  ])("%s", (_, text, selector, expected) => {
    expect(texts(dom(text), selector)).toEqual(expected);
  });

  it("makes no heading of an underline shorter than the title", () => {
    const root = dom("Long title\n=====");
    expect(root.querySelector("h1")).toBeNull();
    expect(texts(root, "p")).toEqual(["Long title"]);
  });

  it("reads on past a transition line and a target line", () => {
    expect(texts(dom("First para.\n\n----\n\nSecond para."), "p")).toEqual([
      "First para.",
      "Second para.",
    ]);
    expect(
      texts(dom("One.\n\n.. _target:\n\nTwo.\n.. _other: https://x.org\nThree."), "p"),
    ).toEqual(["One.", "Two.", "Three."]);
  });

  it("shows a note given on the directive line alone, and one with indented lines", () => {
    const root = dom(
      ".. note:: Mind the gap.\n\nAfter.\n\n.. warning::\n\n   Hot\n   surface.\n\n   Still hot.\n",
    );
    expect(texts(root, ".markup-note")).toEqual([
      "NOTE: Mind the gap.",
      "WARNING: Hot surface. Still hot.",
    ]);
    expect(texts(root, "p")).toEqual(["After."]);
  });

  it("takes code under its language label, skipping options", () => {
    const root = dom(
      ".. code-block:: python\n   :linenos:\n\n   def f():\n       return 1\n\nText.",
    );
    expect(texts(root, ".code-label")).toEqual(["python"]);
    expect(texts(root, "pre code")).toEqual(["def f():\n    return 1"]);
    expect(texts(root, "p")).toEqual(["Text."]);
  });

  it("shows images as text, skips other directives and comments", () => {
    const root = dom(
      ".. image:: pic.png\n   :alt: A\n\n.. toctree::\n   :maxdepth: 2\n\n   intro\n\n..\n   hidden comment\n\nShown.",
    );
    expect(root.textContent?.replace(/\s+/g, " ").trim()).toBe("[Image: pic.png] Shown.");
  });

  it("reads lists with continuation lines and numbered lists", () => {
    const root = dom("* one\n  more\n* two\n\n#. a\n#. b\n\n3. c");
    expect(texts(root, "ul > li")).toEqual(["one more", "two"]);
    expect(texts(root, "ol > li")).toEqual(["a", "b", "c"]);
  });

  it("reads a grid table with its heading rows", () => {
    const root = dom("+----+----+\n| a  | b  |\n+====+====+\n| 1  | 2  |\n+----+----+");
    expect(texts(root, "th")).toEqual(["a", "b"]);
    expect(texts(root, "td")).toEqual(["1", "2"]);
  });

  it("skips a bar line outside a table and ends paragraphs at it", () => {
    expect(texts(dom("Para\n| bar\nnext"), "p")).toEqual(["Para", "next"]);
  });
});

describe("renderRstInline", () => {
  it.each([
    ["**b** and *i*", "<strong>b</strong> and <em>i</em>"],
    ["``*args`` and ``**kw``", "<code>*args</code> and <code>**kw</code>"],
    ["`Site <https://x.org/a_b>`_", '<a href="https://x.org/a_b">Site</a>'],
    ["`<other.rst>`_", '<a href="other.rst">other.rst</a>'],
    ["`Bad <javascript:alert(1)>`_", "Bad"],
    ["`Bad < javascript:alert(1)>`_", "Bad"],
    ["`Bad <java\tscript:alert(1)>`_", "Bad"],
    ['`Q <a"b>`_', '<a href="a&quot;b">Q</a>'],
    // Markup characters in an address stay text: no generated HTML inside the href.
    ["`Q <https://x.org/**b**>`_", '<a href="https://x.org/**b**">Q</a>'],
    ["`Q <https://x.org/*i*>`_ *e*", '<a href="https://x.org/*i*">Q</a> <em>e</em>'],
    ["`Q <``c``>`_", "`Q &lt;<code>c</code>&gt;`_"],
    ["<script>&", "&lt;script&gt;&amp;"],
  ])("%j", (text, html) => {
    expect(renderRstInline(text)).toBe(html);
  });

  it("shows roles and plain references in the accent colour", () => {
    const html = renderRstInline(":ref:`intro` and `name`_");
    expect(html).toContain('text-[var(--theme-accent-text)]">intro</span>');
    expect(html).toContain('underline text-[var(--theme-accent-text)]">name</span>');
  });
});
