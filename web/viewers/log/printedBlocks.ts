import type { LogRows } from "./logRows";

// Paper gets every shown row, and in black anyway: a few large blocks of plain text lay out in a
// fraction of the time that one element per row takes for a log of many thousand lines.

/** Characters a printed block gathers before the next begins. */
const BLOCK_CHARS = 1 << 18;

/** The rows as printed, each after its line's number (or blanks where a long line goes on). */
export function printedBlocks(rows: LogRows, lineCount: number): string[] {
  const digits = String(lineCount).length;
  const blank = " ".repeat(digits);
  const blocks: string[] = [];
  let block: string[] = [];
  let size = 0;
  for (let r = 0; r < rows.count; r++) {
    const number = rows.first(r) ? String(rows.line(r) + 1).padStart(digits) : blank;
    const row = `${number}  ${rows.text(r)}\n`;
    block.push(row);
    size += row.length;
    if (size >= BLOCK_CHARS) {
      blocks.push(block.join(""));
      block = [];
      size = 0;
    }
  }
  if (block.length > 0) blocks.push(block.join(""));
  return blocks;
}
