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

/** Characters a block holds at most: a line longer than that is cut into blocks of its own. */
const CHARS_PER_BLOCK = 16 * 1024;
/** How far back from a block's bound a cut looks for a space to stand after. */
const CUT_LOOKBACK = 256;

/** Where to cut a line that runs past `limit`: after a space near it, never inside a pair. */
function cutBefore(text: string, from: number, limit: number): number {
  for (let i = limit - 1; i >= Math.max(from, limit - CUT_LOOKBACK); i--) {
    if (text.charCodeAt(i) === 0x20) return i + 1;
  }
  const code = text.charCodeAt(limit - 1);
  return code >= 0xd800 && code <= 0xdbff && limit - 1 > from ? limit - 1 : limit;
}

/**
 * The text cut after every `linesPerBlock`-th line feed, or at the last line end that keeps a
 * block within `charsPerBlock` characters; a line longer than that (a minified file, a file of one
 * line) is cut inside, so no block costs more to lay out than a few screens. Each block keeps its
 * line feeds, so the blocks joined are the text.
 */
export function textBlocks(
  text: string,
  linesPerBlock = LINES_PER_BLOCK,
  charsPerBlock = CHARS_PER_BLOCK,
): TextBlock[] {
  const blocks: TextBlock[] = [];
  let start = 0;
  let lines = 0;
  let at = 0;
  // The next line feed at or after `at`, found once for a long line (-1: none left).
  let feed = text.indexOf("\n");
  while (feed !== -1 || text.length - start > charsPerBlock) {
    const limit = start + charsPerBlock;
    if (feed !== -1 && feed < limit) {
      at = feed + 1;
      feed = text.indexOf("\n", at);
      if (++lines < linesPerBlock) continue;
      blocks.push({ text: text.slice(start, at), lines });
    } else if (lines > 0) {
      // The next line would take the block past its bound: it starts the next block.
      blocks.push({ text: text.slice(start, at), lines });
    } else {
      // A line longer than a block: the block ends inside it, which counts as a row.
      at = cutBefore(text, start, limit);
      blocks.push({ text: text.slice(start, at), lines: 1 });
    }
    start = at;
    lines = 0;
  }
  if (start < text.length || blocks.length === 0) {
    blocks.push({ text: text.slice(start), lines: lines + 1 });
  }
  return blocks;
}
