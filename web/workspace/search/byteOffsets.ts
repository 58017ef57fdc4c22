// The search reports match offsets in bytes of the line's UTF-8 form; the page draws characters.

function utf8Length(codePoint: number): number {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

/**
 * The UTF-16 positions in `line` of the byte range [startByte, endByte). Offsets past the line
 * are clamped to it; an offset inside a character takes the whole character.
 */
export function byteRangeToChars(
  line: string,
  startByte: number,
  endByte: number,
): { start: number; end: number } {
  let bytes = 0;
  let start = -1;
  let end = -1;
  let index = 0;
  for (const char of line) {
    const next = bytes + utf8Length(char.codePointAt(0)!);
    if (start < 0 && startByte < next) start = index;
    if (end < 0 && endByte <= bytes) end = index;
    bytes = next;
    index += char.length;
  }
  if (start < 0) start = line.length;
  if (end < 0) end = line.length;
  return { start, end: Math.max(start, end) };
}
