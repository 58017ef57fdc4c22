// Structured viewers write an edit by replacing only the source text it came from, so comments,
// spacing, quoting and line ends the reader skipped stay byte for byte.

/** A replacement of `source.slice(start, end)` by `text`. */
export interface TextEdit {
  start: number;
  end: number;
  text: string;
}

/** Raised when an edit cannot be written as a change of its own text; nothing is written then. */
export class EditRefused extends Error {
  constructor(reason: string) {
    super(reason);
    this.name = "EditRefused";
  }
}

/** The source with non-overlapping edits applied (in any order). */
export function applyEdits(source: string, edits: readonly TextEdit[]): string {
  const sorted = [...edits].sort((a, b) => a.start - b.start || a.end - b.end);
  let out = "";
  let at = 0;
  for (const edit of sorted) {
    if (edit.start < at) throw new EditRefused("overlapping edits");
    out += source.slice(at, edit.start) + edit.text;
    at = edit.end;
  }
  return out + source.slice(at);
}

/** The file's own line end: that of its first line, a line feed when it has one line. */
export function lineEnding(source: string): "\r\n" | "\n" {
  const nl = source.indexOf("\n");
  return nl > 0 && source[nl - 1] === "\r" ? "\r\n" : "\n";
}
