import { replaceSpan } from "../markup/sourceEdit";
import { parseOrgDocument, writeOrgDocument, type OrgNode } from "./org";
import { renderOrgInline } from "./orgInline";

const shape = (nodes: OrgNode[]) => nodes.map(({ source: _source, ...rest }) => rest);

describe("parseOrgDocument", () => {
  it.each<[string, string, Partial<OrgNode>[]]>([
    [
      "a todo with priority",
      "** TODO [#A] Write the report",
      [{ type: "todo", level: 2, todoState: "TODO", priority: "A", content: "Write the report" }],
    ],
    ["a todo state alone", "* DONE", [{ type: "todo", level: 1, todoState: "DONE", content: "" }]],
    ["a plain heading", "*** Notes", [{ type: "heading", level: 3, content: "Notes" }]],
    [
      "a state must be a whole word",
      "* TODOS for later",
      [{ type: "heading", level: 1, content: "TODOS for later" }],
    ],
    ["seven stars are no heading", "******* deep", [{ type: "text", content: "******* deep" }]],
    [
      "bold at the start of a line is text, with the lines after it",
      "*bold* at start\nnext line",
      [{ type: "text", content: "*bold* at start\nnext line" }],
    ],
    [
      "a code block with its language",
      "#+begin_src python -n\nprint(1)\n#+end_src",
      [{ type: "code-block", language: "python", content: "print(1)" }],
    ],
    [
      "a code block without language or end",
      "#+BEGIN_SRC\nx\ny",
      [{ type: "code-block", language: "plaintext", content: "x\ny" }],
    ],
    ["a quote", "#+BEGIN_QUOTE\nSaid.\n#+END_QUOTE", [{ type: "quote", content: "Said." }]],
    [
      "other blocks and keyword lines are dropped",
      "#+TITLE: T\n#+BEGIN_EXAMPLE\nhidden\n#+END_EXAMPLE\n#+BEGIN_VERSE\nalso\n#+END_VERSE\nshown",
      [{ type: "text", content: "shown" }],
    ],
    ["a property drawer", ":PROPERTIES:\n:ID: 1\n:END:", [{ type: "property", content: ":ID: 1" }]],
    [
      "a table",
      "| a | b |\n|---+---|\n| 1 | 2 |",
      [{ type: "table", content: "| a | b |\n|---+---|\n| 1 | 2 |" }],
    ],
    [
      "a list with an indented line, ended by a blank line",
      "- one\n  more\n2. two\n\nafter",
      [
        { type: "list", content: "- one\n  more\n2. two" },
        { type: "text", content: "after" },
      ],
    ],
    [
      "a text block stops at a construct",
      "para\n* Head\npara two\n| t |",
      [
        { type: "text", content: "para" },
        { type: "heading", level: 1, content: "Head" },
        { type: "text", content: "para two" },
        { type: "table", content: "| t |" },
      ],
    ],
    ["a dash without space is text", "-----", [{ type: "text", content: "-----" }]],
  ])("%s", (_, text, expected) => {
    expect(shape(parseOrgDocument(text))).toEqual(expected);
  });

  it("reads CR LF documents and a long document in bounded time", () => {
    expect(shape(parseOrgDocument("* A\r\ntext\r\n"))).toEqual([
      { type: "heading", level: 1, content: "A" },
      { type: "text", content: "text" },
    ]);
    const big = Array.from({ length: 5000 }, (_, i) => (i % 3 ? "*x* line" : "")).join("\n");
    expect(parseOrgDocument(big).length).toBeGreaterThan(1000);
  });
});

describe("writeOrgDocument", () => {
  it("writes every node type and joins blocks with one blank line", () => {
    const nodes: OrgNode[] = [
      { type: "heading", level: 2, content: "H" },
      { type: "todo", level: 1, content: "T", priority: "B" },
      { type: "todo", level: 1, content: "U", todoState: "DONE" },
      { type: "code-block", language: "plaintext", content: "c" },
      { type: "code-block", language: "js", content: "d" },
      { type: "quote", content: "q" },
      { type: "property", content: ":A: 1" },
      { type: "text", content: "p" },
      { type: "list", content: "- i" },
    ];
    expect(writeOrgDocument(nodes)).toBe(
      [
        "** H",
        "* TODO [#B] T",
        "* DONE U",
        "#+BEGIN_SRC\nc\n#+END_SRC",
        "#+BEGIN_SRC js\nd\n#+END_SRC",
        "#+BEGIN_QUOTE\nq\n#+END_QUOTE",
        ":PROPERTIES:\n:A: 1\n:END:",
        "p",
        "- i",
      ].join("\n\n"),
    );
  });

  it("drops keyword lines when a whole document is written", () => {
    expect(writeOrgDocument(parseOrgDocument("#+TITLE: T\n* H\ntext"))).toBe("* H\n\ntext");
  });
});

describe("editing by source span", () => {
  const doc =
    "#+TITLE: Plan\n# a comment\n* TODO [#A] First\n\n| a | b |\n|---+---|\n| 1 | 2 |\n\n- x\n  1. y\n";

  it("an edit of one heading keeps the keyword line and the comment byte for byte", () => {
    const todo = parseOrgDocument(doc).find((n) => n.type === "todo")!;
    const edited = replaceSpan(doc, todo.source!.text, "Renamed");
    expect(edited).toBe(doc.replace("First", "Renamed"));
    const state = replaceSpan(doc, todo.source!.state!, "DONE");
    expect(state).toBe(doc.replace("TODO", "DONE"));
  });

  it("table cells and list items replace only their own text", () => {
    const nodes = parseOrgDocument(doc);
    const table = nodes.find((n) => n.type === "table")!;
    expect(replaceSpan(doc, table.source!.parts![1]![0]!, "10")).toBe(
      doc.replace("| 1 |", "| 10 |"),
    );
    const list = nodes.find((n) => n.type === "list")!;
    expect(replaceSpan(doc, list.source!.parts![1]![0]!, "z")).toBe(doc.replace("1. y", "1. z"));
  });

  it("fills an empty title and an empty block body on their own line", () => {
    const empty = "* TODO\n#+BEGIN_SRC\n#+END_SRC";
    const [todo, code] = parseOrgDocument(empty);
    expect(replaceSpan(empty, todo!.source!.text, "Now")).toBe(
      "* TODO Now\n#+BEGIN_SRC\n#+END_SRC",
    );
    expect(replaceSpan(empty, code!.source!.text, "x")).toBe("* TODO\n#+BEGIN_SRC\nx\n#+END_SRC");
  });

  it("keeps CR LF line ends in a multi-line edit", () => {
    const crlf = "#+BEGIN_SRC\r\na\r\n#+END_SRC\r\n";
    const [code] = parseOrgDocument(crlf);
    expect(replaceSpan(crlf, code!.source!.text, "b\nc")).toBe(
      "#+BEGIN_SRC\r\nb\r\nc\r\n#+END_SRC\r\n",
    );
  });
});

describe("renderOrgInline", () => {
  it.each([
    ["*bold* at start", "<strong>bold</strong> at start"],
    ["an /italic/ word, and _under_.", "an <em>italic</em> word, and <u>under</u>."],
    ["no*bold* inside", "no*bold* inside"],
    ["~code~ and =verb=", "<code>code</code> and <code>verb</code>"],
    ["[[other.org][Other file]]", '<a href="other.org">Other file</a>'],
    ["[[file:notes/b.org][B]]", '<a href="notes/b.org">B</a>'],
    ["[[https://x.org/a_b_c][x]]", '<a href="https://x.org/a_b_c">x</a>'],
    ["[[#sec]]", '<a href="#sec">#sec</a>'],
    ["[[javascript:alert(1)][bad]]", "bad"],
    ["[[ javascript:alert(1)][bad]]", "bad"],
    ["[[java\tscript:alert(1)][bad]]", "bad"],
    ["[[JavaScript:x][bad]]", "bad"],
    ["[[HTTPS://x.org][up]]", '<a href="https://x.org">up</a>'],
    ["[[//evil.example/x][far]]", "far"],
    ['[[a"b.org][q]]', '<a href="a&quot;b.org">q</a>'],
    ['<b>tag</b> & "q"', "&lt;b&gt;tag&lt;/b&gt; &amp; &quot;q&quot;"],
    ["*<i>*", "<strong>&lt;i&gt;</strong>"],
    ["\ufdd0\ufde0\ufdd1 stray", "\ufffd\ufffd\ufffd stray"],
  ])("%j", (text, html) => {
    expect(renderOrgInline(text)).toBe(html);
  });
});
