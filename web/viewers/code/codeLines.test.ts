import hljs from "highlight.js";
import { lineAt, lineCountOf, plainRows, splitMarkup, widestRow } from "./codeLines";

/** Each character of a parsed markup with the classes of the spans around it, outermost first. */
function colouredChars(html: string): string[] {
  const host = document.createElement("div");
  host.innerHTML = html;
  const out: string[] = [];
  const walk = (node: Node, classes: string) => {
    if (node.nodeType === Node.TEXT_NODE) {
      for (const c of node.textContent!) out.push(`${c}|${classes}`);
      return;
    }
    const own = node instanceof Element && node !== host ? `${classes}/${node.className}` : classes;
    node.childNodes.forEach((child) => walk(child, own));
  };
  walk(host, "");
  return out;
}

describe("splitMarkup", () => {
  it.each([
    ["a multi-line comment", "javascript", "let a = 1; /* one\n  two\n three */ let b;\n"],
    [
      "a multi-line string with nested spans",
      "typescript",
      "const s = `a ${f(1)}\nb ${\n g }\nc`;",
    ],
    ["escaped entities", "javascript", 'if (a < b && c > "d\'") {\n  x = "<b>&amp;";\n}'],
    ["CRLF line ends", "python", '"""doc\r\nstring"""\r\ndef f():\r\n  return 1\r\n'],
    ["empty lines and no last feed", "cpp", "\n\nint main() {\n\n  return 0; // end\n\n}"],
    ["a sub-language inside another", "xml", "<div>\n<script>\nlet x = `a\nb`;\n</script>\n</div>"],
    ["a single empty line", "javascript", ""],
  ])("colours every line exactly as the whole: %s", (_, language, text) => {
    const html = hljs.highlight(text, { language }).value;
    const lines = splitMarkup(html);
    const pieces = text.split("\n");
    expect(lineCountOf(lines)).toBe(pieces.length);
    // The whole markup as the page parses it: its line feeds cut it into the lines.
    const whole = colouredChars(html);
    const wholeLines: string[][] = [[]];
    for (const c of whole) {
      if (c.startsWith("\n|")) wholeLines.push([]);
      else wholeLines[wholeLines.length - 1]!.push(c);
    }
    for (let i = 0; i < pieces.length; i++) {
      const line = lineAt(lines, i);
      expect(line).not.toContain("\n");
      expect(line).not.toMatch(/\r(<\/span>)*$/);
      expect(colouredChars(line)).toEqual(wholeLines[i]);
      expect(
        colouredChars(line)
          .map((c) => c[0])
          .join(""),
      ).toBe(pieces[i]!.replace(/\r$/, ""));
    }
  });
});

const rowsOf = (lines: Parameters<typeof lineAt>[0]) =>
  Array.from({ length: lineCountOf(lines) }, (_, i) => lineAt(lines, i));

describe("plainRows and widestRow", () => {
  it.each([
    ["", 1000, [""], null, 0],
    ["a\n", 1000, ["a", ""], null, 1],
    ["ab\r\ncdef\n\nx", 1000, ["ab\r", "cdef", "", "x"], null, 4],
    ["\tx\n1234567\ty", 1000, ["\tx", "1234567\ty"], null, 9],
    // Long lines go on in rows of their own, a surrogate pair kept whole.
    ["abcdefg\nhi\nabcdef", 3, ["abc", "def", "g", "hi", "abc", "def"], [0, 0, 0, 1, 2, 2], 3],
    ["ab\u{1F600}cd\n", 3, ["ab\u{1F600}", "cd", ""], [0, 0, 1], 4],
    ["\t\t\t\n", 2, ["\t\t", "\t", ""], [0, 0, 1], 16],
  ])(
    "cuts %j (rows of %i) and measures its widest row",
    (text, chars, expected, lineOf, widest) => {
      const rows = plainRows(text, chars);
      expect(rowsOf(rows)).toEqual(expected);
      expect(rows.lineOf && Array.from(rows.lineOf)).toEqual(lineOf);
      expect(widestRow(rows)).toBe(widest);
    },
  );

  it("cuts markup where the plain text's rows are cut, each row coloured as in the whole", () => {
    const text = 'let s = "a &amp; <b>" + f(1, 2) /* one\n two three four */ + `x\n${y}`;\nz';
    const html = hljs.highlight(text, { language: "javascript" }).value;
    const rows = plainRows(text, 7);
    const lines = splitMarkup(html, rows);
    expect(lineCountOf(lines)).toBe(lineCountOf(rows));
    const whole = colouredChars(html).filter((c) => !c.startsWith("\n|"));
    const cut = rowsOf(lines).flatMap((row) => {
      expect(row).not.toContain("\n");
      return colouredChars(row);
    });
    expect(cut).toEqual(whole);
    expect(rowsOf(lines).map((row) => colouredChars(row).length)).toEqual(
      rowsOf(rows).map((row) => row.length),
    );
  });
});
