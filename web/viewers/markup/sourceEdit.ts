// Edits made in a rendered document replace only the source text they came from, so everything
// the reader skipped (keywords, comments, delimiters as written) stays byte for byte.

/** A stretch of the source, by character offsets. */
export interface SourceSpan {
  start: number;
  end: number;
  /** Written around the new text when the span is empty (an empty body needs its own line). */
  pad?: readonly [before: string, after: string];
}

/** The source with one span replaced; the new text takes the source's line ends. */
export function replaceSpan(source: string, span: SourceSpan, text: string): string {
  let insert = source.includes("\r\n") ? text.replace(/\r?\n/g, "\r\n") : text;
  if (span.start === span.end && span.pad && insert !== "") {
    insert = span.pad[0] + insert + span.pad[1];
  }
  return source.slice(0, span.start) + insert + source.slice(span.end);
}

export function spanText(source: string, span: SourceSpan): string {
  return source.slice(span.start, span.end).replace(/\r\n/g, "\n");
}

/** The lines of a text with their offsets; a "\r" before the "\n" belongs to no line. */
export interface SourceLine {
  text: string;
  start: number;
  end: number;
}

export function sourceLines(source: string): SourceLine[] {
  const lines: SourceLine[] = [];
  let start = 0;
  for (;;) {
    const nl = source.indexOf("\n", start);
    const rawEnd = nl === -1 ? source.length : nl;
    const end = rawEnd > start && source[rawEnd - 1] === "\r" ? rawEnd - 1 : rawEnd;
    lines.push({ text: source.slice(start, end), start, end });
    if (nl === -1) return lines;
    start = nl + 1;
  }
}
