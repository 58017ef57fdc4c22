// A long plain text is laid out in blocks that the engine may skip while they are out of view;
// laying out megabytes of wrapped text at once holds the window for seconds.

/** Texts up to this many characters stay one block. */
export const WHOLE_TEXT_CHARS = 64 * 1024;
const LINES_PER_BLOCK = 200;

export interface TextBlock {
  text: string;
  lines: number;
}

/** A block's height in rows before it is laid out: its lines, and its wrapping guessed. */
export function estimatedRows(block: TextBlock, charsPerRow: number): number {
  return block.lines + Math.floor((block.text.length - block.lines) / Math.max(1, charsPerRow));
}

/**
 * The text cut after every `linesPerBlock`-th line feed; each block keeps its line feeds, so the
 * blocks joined are the text.
 */
export function textBlocks(text: string, linesPerBlock = LINES_PER_BLOCK): TextBlock[] {
  const blocks: TextBlock[] = [];
  let start = 0;
  let lines = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) {
    if (++lines < linesPerBlock) continue;
    blocks.push({ text: text.slice(start, at + 1), lines });
    start = at + 1;
    lines = 0;
  }
  if (start < text.length || blocks.length === 0) {
    blocks.push({ text: text.slice(start), lines: lines + 1 });
  }
  return blocks;
}
