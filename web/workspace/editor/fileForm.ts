// What the code editor cannot hold of a file's text, put back into the text it reports: the
// editor drops a leading byte-order mark, and it gives every line the one line end it chose, so a
// file with mixed (or lone carriage-return) line ends would have every line end rewritten by one
// typed character. The text reported keeps the mark, and each line kept from the file, or edited
// in its place, keeps the line end it had; only lines the user added get the editor's.

const MARK = "\uFEFF";
const LINE_END = /\r\n|\r|\n/g;

/** Lines and the line end after each; the last line's end is "" (no final line end). */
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

/** Whether the editor gives the text back as it took it: one kind of line end, never a lone CR. */
function keepsLineEnds(text: string): boolean {
  let kind: string | null = null;
  for (const [end] of text.matchAll(LINE_END)) {
    if (end === "\r") return false;
    if (kind === null) kind = end;
    else if (end !== kind) return false;
  }
  return true;
}

export class FileForm {
  private readonly mark: boolean;
  /** The file's lines, when the editor would not keep its line ends. */
  private readonly file: Lines | null;

  /** The form of `text`, the file's text as the tab holds it. */
  constructor(text: string) {
    this.mark = text.startsWith(MARK);
    const body = this.mark ? text.slice(1) : text;
    this.file = keepsLineEnds(body) ? null : splitLines(body);
  }

  /** The editor's text in the file's form. */
  apply(edited: string): string {
    const body = this.file === null ? edited : this.withLineEnds(edited);
    return this.mark && !body.startsWith(MARK) ? MARK + body : body;
  }

  private withLineEnds(edited: string): string {
    const file = this.file!;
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
    // the end of the last line replaced: a line split in two gives both parts its end.
    const fileEnd = n - tail;
    for (let j = head; j < m - tail; j++) {
      const at = j === m - tail - 1 ? fileEnd - 1 : Math.min(j, fileEnd - 1);
      const own = now.ends[j];
      const kept = at >= head && own !== "" && file.ends[at] !== "" ? file.ends[at] : own;
      out.push(now.lines[j], kept);
    }
    for (let i = fileEnd; i < n; i++) out.push(file.lines[i], file.ends[i]);
    return out.join("");
  }
}
