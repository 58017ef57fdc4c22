import { replaceSpan, spanText } from "../markup/sourceEdit";
import { parseTexDocument, writeTexDocument, type TexNode } from "./tex";
import { renderTexText } from "./texText";

const shape = (nodes: TexNode[]) => nodes.map(({ source: _source, ...rest }) => rest);

describe("parseTexDocument", () => {
  it.each<[string, string, Partial<TexNode>[]]>([
    [
      "headings by level, the title up to the first brace",
      "\\part{P}\n\\chapter{C}\n\\section*{S}\n\\subsection{A \\emph{B}}\n\\subsubsection{D}",
      [
        { type: "heading", level: 0, content: "P" },
        { type: "heading", level: 1, content: "C" },
        { type: "heading", level: 2, content: "S" },
        { type: "heading", level: 3, content: "A \\emph{B" },
        { type: "heading", level: 4, content: "D" },
      ],
    ],
    [
      "title and author allow one level of nested braces",
      "\\title{On \\emph{X}}\n\\author{Ann}",
      [
        { type: "heading", level: 0, content: "On \\emph{X}" },
        { type: "text", content: "Ann" },
      ],
    ],
    [
      "preamble lines are commands; text runs between them",
      "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\nHello\nworld\n\\end{document}",
      [
        { type: "command", content: "\\documentclass{article}" },
        { type: "command", content: "\\usepackage{amsmath}" },
        { type: "command", content: "\\begin{document}" },
        { type: "text", content: "Hello\nworld" },
        { type: "command", content: "\\end{document}" },
      ],
    ],
    [
      "a comment goes, an escaped percent stays",
      "50\\% done % not this\n% whole line\nnext",
      [{ type: "text", content: "50\\% done \n\nnext" }],
    ],
    [
      "display math in its three forms, environments mapped to KaTeX's",
      "a\n\\[ x^2 \\]\n$$y$$\n\\begin{align*}a&=b\\end{align*}\n\\begin{eqnarray}c\\end{eqnarray}",
      [
        { type: "text", content: "a" },
        { type: "math-block", content: "x^2" },
        { type: "math-block", content: "y" },
        { type: "math-block", content: "\\begin{aligned}a&=b\\end{aligned}" },
        { type: "math-block", content: "\\begin{aligned}c\\end{aligned}" },
      ],
    ],
    [
      "math inside earlier math is not taken twice",
      "\\[ a $$b$$ c \\]",
      [{ type: "math-block", content: "a $$b$$ c" }],
    ],
    [
      "a line starting with a longer command name is text",
      "\\partial f is small",
      [{ type: "text", content: "\\partial f is small" }],
    ],
  ])("%s", (_, text, expected) => {
    expect(shape(parseTexDocument(text))).toEqual(expected);
  });
});

describe("writeTexDocument", () => {
  it("writes headings by level, math between \\[ and \\], the rest as text", () => {
    const nodes: TexNode[] = [
      { type: "heading", level: 0, content: "T" },
      { type: "heading", content: "S" },
      { type: "heading", level: 4, content: "D" },
      { type: "math-block", content: "x" },
      { type: "command", content: "\\maketitle" },
      { type: "text", content: "p" },
    ];
    expect(writeTexDocument(nodes)).toBe(
      "\\part{T}\n\n\\section{S}\n\n\\subsubsection{D}\n\n\\[\nx\n\\]\n\n\\maketitle\n\np",
    );
  });
});

describe("editing by source span", () => {
  const doc =
    "\\title{Paper} % the title\n\\author{Ann}\n\\section*{Intro}\nSome text. % note\n% kept\nMore.\n$$ a+b $$\n\\begin{align}x&=1\\end{align}\n";

  it("keeps comments, \\title, \\author and the math delimiters as written", () => {
    const nodes = parseTexDocument(doc);
    const heading = nodes.find((n) => n.content === "Intro")!;
    expect(replaceSpan(doc, heading.source!, "Start")).toBe(doc.replace("{Intro}", "{Start}"));
    const [display, env] = nodes.filter((n) => n.type === "math-block");
    expect(replaceSpan(doc, display!.source!, " c ")).toBe(doc.replace(" a+b ", " c "));
    expect(spanText(doc, env!.source!)).toBe("x&=1");
    expect(replaceSpan(doc, env!.source!, "y&=2")).toBe(doc.replace("x&=1", "y&=2"));
  });

  it("a text block's field shows its source, comments inside it included", () => {
    const text = parseTexDocument(doc).find(
      (n) => n.type === "text" && n.content.startsWith("Some"),
    )!;
    expect(spanText(doc, text.source!)).toBe("Some text. % note\n% kept\nMore.");
    expect(replaceSpan(doc, text.source!, "New.")).toBe(
      doc.replace("Some text. % note\n% kept\nMore.", "New."),
    );
  });
});

describe("renderTexText", () => {
  it.each([
    [
      "\\textbf{a \\emph{b}} \\texttt{c} \\underline{d} \\textit{e}",
      "<p><strong>a <em>b</em></strong> <code>c</code> <u>d</u> <em>e</em></p>",
    ],
    ["a\\\\b\\newline c", "<p>a<br>b<br> c</p>"],
    ["\\noindent x\\label{l} \\ref{l} \\cite{knuth}", "<p>x [ref] [knuth]</p>"],
    ["a~b --- c -- d", "<p>a&nbsp;b \u2014 c \u2013 d</p>"],
    ["50\\% <b>x</b> & y", "<p>50\\% &lt;b&gt;x&lt;/b&gt; &amp; y</p>"],
    ["one\nline\n\ntwo", "<p>one line</p><p>two</p>"],
    ["price \\$5 and \\$6", "<p>price \\$5 and \\$6</p>"],
  ])("%j", (text, html) => {
    expect(renderTexText(text)).toBe(html);
  });

  it("renders inline math by KaTeX from its text as written, untouched by the text rules", () => {
    const html = renderTexText("so $a--b~c$ holds");
    expect(html).toContain('class="katex"');
    expect(html).not.toContain("\u2013");
    expect(html).not.toContain("&nbsp;");
  });

  it("shows a link command in math as an error, never as a link", () => {
    const html = renderTexText("$\\href{javascript:alert(1)}{x}$");
    expect(html).not.toContain("<a ");
  });
});
