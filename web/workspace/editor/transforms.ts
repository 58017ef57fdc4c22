// The Markdown formatting transforms of the editor toolbar. Offsets are character (UTF-16) offsets
// into the text, as the editor's model reports them.

export interface EditResult {
  newContent: string;
  cursorStart: number;
  cursorEnd: number;
}

const PLACEHOLDER = "text";
const URL_PLACEHOLDER = "url";

/** Inserts `prefix` at the start of the line holding `start`; other lines stay as they are. */
export function prefixLine(text: string, start: number, end: number, prefix: string): EditResult {
  const lineStart = start > 0 ? text.lastIndexOf("\n", start - 1) + 1 : 0;
  return {
    newContent: text.slice(0, lineStart) + prefix + text.slice(lineStart),
    cursorStart: start + prefix.length,
    cursorEnd: end + prefix.length,
  };
}

/** Puts `marker` on both sides of the selection, or of a selected placeholder when it is empty. */
export function wrapSelection(
  text: string,
  start: number,
  end: number,
  marker: string,
): EditResult {
  const selected = text.slice(start, end);
  const inner = selected === "" ? PLACEHOLDER : selected;
  return {
    newContent: text.slice(0, start) + marker + inner + marker + text.slice(end),
    cursorStart: start + marker.length,
    cursorEnd: start + marker.length + inner.length,
  };
}

/** Puts the selection on lines of its own between an opening and a closing line. */
export function wrapBlock(
  text: string,
  start: number,
  end: number,
  open: string,
  close: string,
): EditResult {
  const selected = text.slice(start, end);
  const front = start > 0 && text[start - 1] !== "\n" ? "\n" : "";
  const after = end < text.length && text[end] !== "\n" ? "\n" : "";
  const head = text.slice(0, start) + front + open + "\n";
  const body = selected === "" ? "\n" : selected + "\n";
  const cursorStart = head.length;
  const cursorEnd = cursorStart + selected.length;
  return {
    newContent: head + body + close + after + text.slice(end),
    cursorStart,
    cursorEnd,
  };
}

/** Replaces the selection by a link whose label is the selection (or a placeholder). */
export function insertLink(text: string, start: number, end: number): EditResult {
  const selected = text.slice(start, end);
  const label = selected === "" ? PLACEHOLDER : selected;
  const link = `[${label}](${URL_PLACEHOLDER})`;
  const labelStart = start + 1;
  const urlStart = labelStart + label.length + 2;
  return {
    newContent: text.slice(0, start) + link + text.slice(end),
    cursorStart: selected === "" ? labelStart : urlStart,
    cursorEnd: selected === "" ? labelStart + label.length : urlStart + URL_PLACEHOLDER.length,
  };
}
