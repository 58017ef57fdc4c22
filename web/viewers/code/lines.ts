/** The number of line-feed-separated pieces (an empty text has one line). */
export function countLines(content: string): number {
  let n = 1;
  for (let i = content.indexOf("\n"); i !== -1; i = content.indexOf("\n", i + 1)) n++;
  return n;
}

/** The gutter's width in character widths: the digits of the last number plus 3. */
export function gutterWidthChars(lineCount: number): number {
  return String(lineCount).length + 3;
}

/**
 * Above this many characters a text is highlighted in a worker and only the lines near the view
 * are drawn: highlighting and laying out the whole of it would hold the window (some 0.4 s at
 * 60 KB, seconds at megabytes).
 */
export const LARGE_CODE = 32 * 1024;
