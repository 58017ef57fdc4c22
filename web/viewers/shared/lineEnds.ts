// A text field gives its text back with line feeds, and the code editor with the one line end it
// chose, whatever ends the text had when they were given it. So that one typed character does not
// rewrite every line end of a text with CRLF, lone carriage returns or a mix, each line kept from
// the text, or edited in its place, gets back the end it had; only lines the user added take
// another.

const LINE_END = /\r\n|\r|\n/g;

/** Lines and the end after each; the last line's end is "" (no final line end). */
interface Lines {
  lines: string[];
  ends: string[];
}

function splitLines(text: string): Lines {
  const parts = text.split(/(\r\n|\r|\n)/);
  const lines: string[] = [];
  const ends: string[] = [];
  for (let i = 0; i < parts.length; i += 2) {
    lines.push(parts[i]);
    ends.push(parts[i + 1] ?? "");
  }
  return { lines, ends };
}

/** The one kind of line end in `text`: "" when it has none, null when it has several. */
function onlyLineEnd(text: string): string | null {
  let kind = "";
  for (const [end] of text.matchAll(LINE_END)) {
    if (kind === "") kind = end;
    else if (end !== kind) return null;
  }
  return kind;
}

/** Whether every line end of `text` is `end`, read without splitting the text. */
function allEndsAre(text: string, end: string): boolean {
  if (end === "\n") return !text.includes("\r");
  if (end === "\r") return !text.includes("\n");
  return !/\r(?!\n)|(?:^|[^\r])\n/.test(text);
}

/** The first line end of `text`, if it has one. */
export function firstLineEnd(text: string): string | undefined {
  return /\r\n|\r|\n/.exec(text)?.[0];
}

/** The line ends of a text, to give back to an edited copy of it. */
export class LineEnds {
  /** The text's one kind of line end ("" for none), or null for several. */
  private readonly only: string | null;
  private lines: Lines | null = null;

  constructor(private readonly original: string) {
    this.only = onlyLineEnd(original);
  }

  /**
   * `edited`, a copy of the text with its lines edited, in which each line kept from the text, or
   * edited in its place, ends as it did there. A line the user added ends with `added`, or, when
   * that is not given, with the end it has in `edited`; a line split in two gives both parts its
   * end, and a line joined to the next keeps the later end.
   */
  restore(edited: string, added?: string): string {
    const only = this.only;
    // A text of one line: every line end is one added.
    if (only === "") return added === undefined ? edited : edited.replace(LINE_END, added);
    if (only !== null && (added === undefined || added === only)) {
      if (allEndsAre(edited, only)) return edited;
      if (added === only) return edited.replace(LINE_END, only);
    }
    return this.mapped(edited, added);
  }

  private mapped(edited: string, added: string | undefined): string {
    const file = (this.lines ??= splitLines(this.original));
    const now = splitLines(edited);
    const n = file.lines.length;
    const m = now.lines.length;
    const same = (i: number, j: number) =>
      file.lines[i] === now.lines[j] && (file.ends[i] === "") === (now.ends[j] === "");
    let head = 0;
    while (head < n && head < m && same(head, head)) head++;
    let tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) tail++;
    const out: string[] = [];
    for (let i = 0; i < head; i++) out.push(file.lines[i], file.ends[i]);
    // The changed lines take, in order, the ends of the lines they replace, and the last of them
    // the end of the last line replaced.
    const fileEnd = n - tail;
    for (let j = head; j < m - tail; j++) {
      const at = j === m - tail - 1 ? fileEnd - 1 : Math.min(j, fileEnd - 1);
      const own = now.ends[j];
      let end = own;
      if (own !== "") end = at >= head && file.ends[at] !== "" ? file.ends[at] : (added ?? own);
      out.push(now.lines[j], end);
    }
    for (let i = fileEnd; i < n; i++) out.push(file.lines[i], file.ends[i]);
    return out.join("");
  }
}
