import { firstLineEnd, LineEnds } from "../shared/lineEnds";
import { applyEdits, EditRefused, lineEnding, type TextEdit } from "../shared/textEdits";
import { parseDelimited, type RowSource } from "./delimited";

// Every table edit changes only the cells and lines it touches; the rest of the text, its line
// ends and its final line end or their absence stay as they were.

interface Located {
  rows: string[][];
  sources: RowSource[];
}

function locate(content: string, delimiter: string): Located {
  const sources: RowSource[] = [];
  return { rows: parseDelimited(content, delimiter, sources), sources };
}

function sameRows(a: string[][], b: string[][]): boolean {
  return (
    a.length === b.length &&
    a.every((row, i) => row.length === b[i].length && row.every((cell, j) => cell === b[i][j]))
  );
}

/** The first candidate that reads back as the expected table; refused when none does. */
function firstReadingAs(expected: string[][], delimiter: string, candidates: string[]): string {
  for (const candidate of candidates) {
    if (sameRows(parseDelimited(candidate, delimiter), expected)) return candidate;
  }
  throw new EditRefused("the table edit does not read back as intended");
}

/** A cell as written: quoted when it needs it, or when the cell it replaces was quoted. */
function cellText(cell: string, delimiter: string, quoted = false): string {
  const needsQuotes =
    quoted ||
    cell.includes(delimiter) ||
    cell.includes('"') ||
    cell.includes("\n") ||
    cell.includes("\r");
  return needsQuotes ? `"${cell.replaceAll('"', '""')}"` : cell;
}

const isSpace = (c: string | undefined) => c !== undefined && /\s/.test(c);

/** A raw field without the white space the reader trims. */
function trimmedField(content: string, start: number, end: number): { start: number; end: number } {
  while (start < end && isSpace(content[start])) start++;
  while (end > start && isSpace(content[end - 1])) end--;
  return { start, end };
}

// A table whose last row is empty needs a line end after it, or the reader drops that row.
function withFinalLineEnd(text: string, eol: string): string[] {
  return [text, text + eol];
}

/**
 * A cell's line breaks as the file writes them: a text field hands back line feeds; each line kept
 * from the old cell gets back its own end, and a line added the cell's first end, or the file's
 * where the cell had none.
 */
function withLineEnds(cell: string, old: string, content: string): string {
  return new LineEnds(old).restore(cell, firstLineEnd(old) ?? lineEnding(content));
}

/** Gives the cell at (row, column) of the table a new text; row 0 is the header. */
export function editDelimitedCell(
  content: string,
  delimiter: string,
  row: number,
  column: number,
  text: string,
): string | null {
  const { rows, sources } = locate(content, delimiter);
  const target = rows[row];
  const source = sources[row];
  if (!target || !source) throw new EditRefused("no such row");
  const cell = withLineEnds(text.trim(), target[column] ?? "", content); // the reader trims cells, quoted ones too
  if ((target[column] ?? "") === cell && column < target.length) return null;
  const expected = rows.map((r) => [...r]);
  const changed = expected[row];
  while (changed.length < column) changed.push("");
  changed[column] = cell;

  let edit: TextEdit;
  if (column < target.length) {
    const span = trimmedField(content, source.fieldStarts[column], source.fieldEnds[column]);
    const quoted = content[span.start] === '"';
    edit = { ...span, text: cellText(cell, delimiter, quoted) };
  } else {
    const fill = delimiter.repeat(column - target.length + 1);
    edit = { start: source.end, end: source.end, text: fill + cellText(cell, delimiter) };
  }
  const next = applyEdits(content, [edit]);
  return firstReadingAs(expected, delimiter, withFinalLineEnd(next, lineEnding(content)));
}

/** Appends a column: the header's cell named "Col " and its new count, empty cells below. */
export function addDelimitedColumn(content: string, delimiter: string): string {
  const { rows, sources } = locate(content, delimiter);
  const name = `Col ${(rows[0]?.length ?? 0) + 1}`;
  const expected = rows.map((row, i) => [...row, i === 0 ? name : ""]);
  const edits = sources.map((source, i) => ({
    start: source.end,
    end: source.end,
    text: delimiter + (i === 0 ? cellText(name, delimiter) : ""),
  }));
  return firstReadingAs(expected, delimiter, [applyEdits(content, edits)]);
}

/** Removes a column's cell, with one delimiter beside it, from every row that has it. */
export function deleteDelimitedColumn(content: string, delimiter: string, column: number): string {
  const { rows, sources } = locate(content, delimiter);
  const expected = rows.map((row) => row.filter((_, i) => i !== column));
  const edits: TextEdit[] = [];
  sources.forEach((source, i) => {
    const cells = rows[i].length;
    if (column >= cells) return;
    if (column > 0) {
      edits.push({ start: source.fieldEnds[column - 1], end: source.fieldEnds[column], text: "" });
    } else if (cells > 1) {
      edits.push({ start: source.fieldStarts[0], end: source.fieldStarts[1], text: "" });
    } else {
      edits.push({ start: source.fieldStarts[0], end: source.fieldEnds[0], text: "" });
    }
  });
  return firstReadingAs(expected, delimiter, [applyEdits(content, edits)]);
}

/** Appends a row of empty cells as long as the header, after the last row read. */
export function addDelimitedRow(content: string, delimiter: string): string {
  const { rows, sources } = locate(content, delimiter);
  const last = sources[sources.length - 1];
  if (!last) throw new EditRefused("an empty table has no header to follow");
  const columns = rows[0].length;
  const expected = [...rows, new Array<string>(columns).fill("")];
  const empty = delimiter.repeat(columns - 1);
  const eol = last.next > last.end ? content.slice(last.end, last.next) : lineEnding(content);
  const edit =
    last.next > last.end
      ? { start: last.next, end: last.next, text: empty + eol }
      : { start: last.end, end: last.end, text: eol + empty + eol };
  return firstReadingAs(expected, delimiter, [applyEdits(content, [edit])]);
}

/** Removes the body row at `index` (its position in the body as read) with its line end. */
export function deleteDelimitedRow(content: string, delimiter: string, index: number): string {
  const { rows, sources } = locate(content, delimiter);
  const source = sources[index + 1];
  if (!source) throw new EditRefused("no such row");
  const expected = rows.filter((_, i) => i !== index + 1);
  const candidates: string[] = [];
  if (source.next === source.end) {
    // The last line of a text without a final line end: the line end before it goes instead.
    const previous = sources[index];
    candidates.push(applyEdits(content, [{ start: previous.end, end: source.end, text: "" }]));
  }
  candidates.push(applyEdits(content, [{ start: source.start, end: source.next, text: "" }]));
  return firstReadingAs(expected, delimiter, candidates);
}
