import { ROW_CHARS } from "../code/codeLines";
import type { LogIndex } from "./logLevels";

// A line of megabytes (a request body logged whole, a file of one line) laid out in one row holds
// the window for seconds: as in the code view, a long line is drawn in rows of ROW_CHARS
// characters, numbered on its first.

/** The shown lines, by their indices in the log. */
export interface ShownLines {
  length: number;
  at: (i: number) => number;
}

/** The rows the shown lines are drawn in. */
export interface LogRows {
  count: number;
  /** The index in the log of the line row r belongs to. */
  line(r: number): number;
  /** Row r's text. */
  text(r: number): string;
  /** Whether row r starts its line (and carries its number). */
  first(r: number): boolean;
}

const isHighSurrogate = (unit: number) => unit >= 0xd800 && unit < 0xdc00;

export function logRows(lines: LogIndex, shown: ShownLines, rowChars = ROW_CHARS): LogRows {
  let long = false;
  for (let i = 0; i < shown.length && !long; i++) long = lines.length(shown.at(i)) > rowChars;
  if (!long) {
    return {
      count: shown.length,
      line: (r) => shown.at(r),
      text: (r) => lines.line(shown.at(r)),
      first: () => true,
    };
  }
  // Per row: the shown line's index in the log and where in it the row starts.
  const rowLine: number[] = [];
  const rowStart: number[] = [];
  for (let i = 0; i < shown.length; i++) {
    const index = shown.at(i);
    const length = lines.length(index);
    rowLine.push(index);
    rowStart.push(0);
    for (let at = rowChars; at < length; at += rowChars) {
      if (isHighSurrogate(lines.unitAt(index, at - 1))) at++;
      if (at >= length) break;
      rowLine.push(index);
      rowStart.push(at);
    }
  }
  const starts = Uint32Array.from(rowStart);
  const owners = Uint32Array.from(rowLine);
  const next = (r: number) =>
    r + 1 < owners.length && owners[r + 1] === owners[r] ? starts[r + 1] : Infinity;
  return {
    count: owners.length,
    line: (r) => owners[r],
    text: (r) => lines.part(owners[r], starts[r], next(r)),
    first: (r) => starts[r] === 0,
  };
}
