import { byteRangeToChars } from "./byteOffsets";

/** The characters a byte range emphasises, for readable expectations. */
function hit(line: string, start: number, end: number): string {
  const r = byteRangeToChars(line, start, end);
  return line.slice(r.start, r.end);
}

const bytes = (s: string) => new TextEncoder().encode(s).length;

describe("byteRangeToChars", () => {
  it.each([
    ["plain ASCII", "hello world", "world"],
    ["two-byte characters before the match", "naïve café test", "test"],
    ["a three-byte character before it", "€ price", "price"],
    ["a character outside the BMP before it", "😀 smile 😀", "smile"],
    ["a match that is itself a surrogate pair", "a😀b", "😀"],
    ["a match of mixed widths", "x é😀€ y", "é😀€"],
  ])("%s", (_case, line, word) => {
    const at = line.indexOf(word);
    const start = bytes(line.slice(0, at));
    expect(hit(line, start, start + bytes(word))).toBe(word);
  });

  it("gives the byte offsets of the native side's example", () => {
    expect(byteRangeToChars("héllo world", 7, 12)).toEqual({ start: 6, end: 11 });
  });

  it("clamps offsets past the line and keeps empty matches empty", () => {
    expect(byteRangeToChars("abc", 2, 99)).toEqual({ start: 2, end: 3 });
    expect(byteRangeToChars("abc", 50, 60)).toEqual({ start: 3, end: 3 });
    expect(byteRangeToChars("abc", 1, 1)).toEqual({ start: 1, end: 1 });
    expect(byteRangeToChars("", 0, 4)).toEqual({ start: 0, end: 0 });
  });

  it("takes the whole character for an offset inside one", () => {
    // "é" is bytes 1–2; a range starting at byte 2 still emphasises the whole "é".
    expect(hit("aéb", 2, 3)).toBe("é");
    expect(hit("a😀b", 1, 3)).toBe("😀");
  });
});
