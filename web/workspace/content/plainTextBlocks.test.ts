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
});

describe("estimatedRows", () => {
  it("counts a row a line and one more for each full row of characters", () => {
    expect(estimatedRows({ text: "ab\ncd\n", lines: 2 }, 10)).toBe(2);
    expect(estimatedRows({ text: "x".repeat(25) + "\n", lines: 1 }, 10)).toBe(3);
  });
});
