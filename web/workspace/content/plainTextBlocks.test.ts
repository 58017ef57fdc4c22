import { describe, expect, it } from "vitest";
import { estimatedRows, textBlocks } from "./plainTextBlocks";

describe("textBlocks", () => {
  it.each([
    ["", 2, [""]],
    ["a", 2, ["a"]],
    ["a\nb\n", 2, ["a\nb\n"]],
    ["a\nb\nc", 2, ["a\nb\n", "c"]],
    ["a\nb\nc\nd\n", 2, ["a\nb\n", "c\nd\n"]],
    ["\n\n\n", 1, ["\n", "\n", "\n"]],
    ["a\r\nb\r\nc", 1, ["a\r\n", "b\r\n", "c"]],
  ])("cuts %j after every %i line feeds", (text, lines, expected) => {
    const blocks = textBlocks(text, lines);
    expect(blocks.map((b) => b.text)).toEqual(expected);
    expect(blocks.map((b) => b.text).join("")).toBe(text);
  });

  it("ends a block at the last line end within its bound", () => {
    expect(textBlocks("aaaa\nbbbb\ncc\ndd\n", 200, 8).map((b) => b.text)).toEqual([
      "aaaa\n",
      "bbbb\ncc\n",
      "dd\n",
    ]);
  });

  it("cuts a line longer than a block's bound after a space near it, never inside a pair", () => {
    const words = "word ".repeat(10); // 50 characters
    expect(textBlocks(`${words}\nnext`, 200, 32).map((b) => [b.text, b.lines])).toEqual([
      ["word word word word word word ", 1],
      ["word word word word \nnext", 2],
    ]);
    const pairs = "\u{1F600}".repeat(9); // 18 code units, no space
    expect(textBlocks(pairs, 200, 5).map((b) => b.text)).toEqual([
      "\u{1F600}\u{1F600}",
      "\u{1F600}\u{1F600}",
      "\u{1F600}\u{1F600}",
      "\u{1F600}\u{1F600}",
      "\u{1F600}",
    ]);
  });

  it("cuts a file of one long line into blocks of the bound", () => {
    const text = "x".repeat(5_000_000);
    const blocks = textBlocks(text);
    expect(blocks.length).toBe(Math.ceil(text.length / 16384));
    expect(blocks.every((b) => b.text.length <= 16384 && b.lines === 1)).toBe(true);
    expect(blocks.map((b) => b.text).join("")).toBe(text);
  });
});

describe("estimatedRows", () => {
  it("counts a row a line and one more for each full row of characters", () => {
    expect(estimatedRows({ text: "ab\ncd\n", lines: 2 }, 10)).toBe(2);
    expect(estimatedRows({ text: "x".repeat(25) + "\n", lines: 1 }, 10)).toBe(3);
  });
});
