import hljs from "highlight.js";
import { lineAt, lineCountOf, plainLines, splitMarkup, widestLine } from "./codeLines";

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

describe("plainLines and widestLine", () => {
  it.each([
    ["", [""], 0],
    ["a\n", ["a", ""], 1],
    ["ab\r\ncdef\n\nx", ["ab\r", "cdef", "", "x"], 4],
    ["\tx\n1234567\ty", ["\tx", "1234567\ty"], 9],
  ])("cuts %j into lines and measures its widest", (text, expected, widest) => {
    const lines = plainLines(text);
    expect(Array.from({ length: lineCountOf(lines) }, (_, i) => lineAt(lines, i))).toEqual(
      expected,
    );
    expect(widestLine(text)).toBe(widest);
  });
});
