/**
 * A text cut into lines, kept as one string so it crosses to and from a worker in one copy:
 * line i is `text.slice(starts[i], starts[i + 1] - 1)` (a line feed follows every line).
 */
export interface CodeLines {
  text: string;
  starts: Uint32Array;
  /** Whether the lines are highlighter markup rather than plain text. */
  markup: boolean;
}

export function lineAt(lines: CodeLines, i: number): string {
  return lines.text.slice(lines.starts[i], lines.starts[i + 1]! - 1);
}

export function lineCountOf(lines: CodeLines): number {
  return lines.starts.length - 1;
}

/** The plain text's lines, without copying it (the last line has no feed: it ends at length). */
export function plainLines(content: string): CodeLines {
  const starts: number[] = [0];
  for (let i = content.indexOf("\n"); i !== -1; i = content.indexOf("\n", i + 1))
    starts.push(i + 1);
  starts.push(content.length + 1);
  return { text: content, starts: Uint32Array.from(starts), markup: false };
}

// Whatever carriage return ends a line (before the spans closing there) is dropped, as the page's
// parser drops it from the whole markup.
const TRAILING_CR = /\r(?=(?:<\/span>)*$)/;

/**
 * Cuts highlighter markup at its line feeds so that each line is balanced: the spans open at a
 * feed are closed at the line's end and opened again at the next line's start, so every character
 * sits in the same spans as in the whole.
 */
export function splitMarkup(html: string): CodeLines {
  const parts: string[] = [];
  const starts: number[] = [0];
  const open: string[] = [];
  let length = 0;
  let reopen = "";
  let from = 0;
  const push = (end: number) => {
    let body = reopen + html.slice(from, end);
    if (body.includes("\r")) body = body.replace(TRAILING_CR, "");
    const line = body + "</span>".repeat(open.length) + "\n";
    parts.push(line);
    length += line.length;
    starts.push(length);
  };
  const token = /<\/?span[^>]*>|\n/g;
  for (let m = token.exec(html); m !== null; m = token.exec(html)) {
    const t = m[0];
    if (t === "\n") {
      push(m.index);
      from = m.index + 1;
      reopen = open.join("");
    } else if (t.charCodeAt(1) === 47 /* "/" */) open.pop();
    else open.push(t);
  }
  push(html.length);
  return { text: parts.join(""), starts: Uint32Array.from(starts), markup: true };
}

/**
 * The width of the longest line in character cells, a tab reaching the next multiple of the
 * tab size, so the view's scroll width is that of the whole text whichever lines are drawn.
 */
export function widestLine(content: string, tabSize = 8): number {
  let widest = 0;
  let column = 0;
  for (let i = 0; i < content.length; i++) {
    const c = content.charCodeAt(i);
    if (c === 10) {
      if (column > widest) widest = column;
      column = 0;
    } else if (c === 9) column += tabSize - (column % tabSize);
    else if (c !== 13) column++;
  }
  return Math.max(widest, column);
}
