/**
 * A text cut into lines (or rows), kept as one string so it crosses to and from a worker in one
 * copy: row i starts at `starts[i]` and ends at the next one's start, before its line feed.
 */
export interface CodeLines {
  text: string;
  starts: Uint32Array;
  /** Whether the lines are highlighter markup rather than plain text. */
  markup: boolean;
}

/** Row i's text, without the line feed that ends it (a row that its line goes on from has none). */
export function lineAt(lines: CodeLines, i: number): string {
  const end = lines.starts[i + 1]!;
  const fed = end > lines.text.length || lines.text.charCodeAt(end - 1) === 10;
  return lines.text.slice(lines.starts[i], fed ? end - 1 : end);
}

export function lineCountOf(lines: CodeLines): number {
  return lines.starts.length - 1;
}

/**
 * A line longer than this is drawn as rows of this many characters: laying out one line of
 * megabytes (a minified bundle) holds the window for seconds, and no view scrolls that wide.
 */
export const ROW_CHARS = 1000;

/** A text's rows: its lines, with each long one cut into rows of `ROW_CHARS`. */
export interface CodeRows extends CodeLines {
  /** The line (from 0) that each row belongs to; null when every row is a whole line. */
  lineOf: Uint32Array | null;
}

const isHighSurrogate = (c: number) => c >= 0xd800 && c < 0xdc00;

/**
 * The plain text's rows, without copying it (the last has no feed: it ends at length). A long
 * line is cut every `rowChars` characters, never inside a surrogate pair.
 */
export function plainRows(content: string, rowChars = ROW_CHARS): CodeRows {
  const starts: number[] = [];
  const lineOf: number[] = [];
  let cut = false;
  for (let from = 0, line = 0; ; line++) {
    const feed = content.indexOf("\n", from);
    const end = feed === -1 ? content.length : feed;
    starts.push(from);
    lineOf.push(line);
    for (let at = from + rowChars; at < end; at += rowChars) {
      if (isHighSurrogate(content.charCodeAt(at - 1))) at++;
      if (at >= end) break;
      starts.push(at);
      lineOf.push(line);
      cut = true;
    }
    if (feed === -1) break;
    from = feed + 1;
  }
  starts.push(content.length + 1);
  return {
    text: content,
    starts: Uint32Array.from(starts),
    markup: false,
    lineOf: cut ? Uint32Array.from(lineOf) : null,
  };
}

/** How many characters row `r` holds when its line goes on in the next row; else Infinity. */
function charsBeforeCut(rows: CodeRows | undefined, r: number): number {
  const lineOf = rows?.lineOf;
  if (!lineOf || r + 1 >= lineOf.length || lineOf[r + 1] !== lineOf[r]) return Infinity;
  return rows.starts[r + 1]! - rows.starts[r]!;
}

// Whatever carriage return ends a line (before the spans closing there) is dropped, as the page's
// parser drops it from the whole markup.
const TRAILING_CR = /\r(?=(?:<\/span>)*$)/;

/**
 * Cuts highlighter markup at its line feeds, and where `rows` cuts a long line, so that each row
 * is balanced: the spans open at a cut are closed at the row's end and opened again at the next
 * row's start, so every character sits in the same spans as in the whole.
 */
export function splitMarkup(html: string, rows?: CodeRows): CodeLines {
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
  let row = 0;
  let left = charsBeforeCut(rows, 0);
  const endRow = (at: number, next: number) => {
    push(at);
    from = next;
    reopen = open.join("");
    left = charsBeforeCut(rows, ++row);
  };
  // Counts the characters of the text up to `end` (an entity is one), cutting where a row is full.
  const count = (start: number, end: number) => {
    for (let at = start; at < end && left !== Infinity;) {
      const entity = html.charCodeAt(at) === 38 /* "&" */ ? html.indexOf(";", at) : -1;
      at = entity === -1 ? at + 1 : entity + 1;
      if (--left === 0) endRow(at, at);
    }
  };
  const token = /<\/?span[^>]*>|\n/g;
  let textFrom = 0;
  for (let m = token.exec(html); m !== null; m = token.exec(html)) {
    const t = m[0];
    count(textFrom, m.index);
    textFrom = m.index + t.length;
    if (t === "\n") endRow(m.index, m.index + 1);
    else if (t.charCodeAt(1) === 47 /* "/" */) open.pop();
    else open.push(t);
  }
  count(textFrom, html.length);
  push(html.length);
  return { text: parts.join(""), starts: Uint32Array.from(starts), markup: true };
}

/**
 * The width of the widest row in character cells, a tab reaching the next multiple of the tab
 * size, so the view's scroll width is that of the whole text whichever rows are drawn.
 */
export function widestRow(rows: CodeLines, tabSize = 8): number {
  const { text, starts } = rows;
  let widest = 0;
  for (let r = 0; r + 1 < starts.length; r++) {
    const end = Math.min(starts[r + 1]!, text.length);
    let column = 0;
    for (let i = starts[r]!; i < end; i++) {
      const c = text.charCodeAt(i);
      if (c === 9) column += tabSize - (column % tabSize);
      else if (c !== 10 && c !== 13) column++;
    }
    if (column > widest) widest = column;
  }
  return widest;
}
