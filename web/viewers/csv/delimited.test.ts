import { compareCells, parseDelimited, type RowSource } from "./delimited";

describe("parseDelimited", () => {
  it.each([
    [
      "a,b\n1,2\n",
      [
        ["a", "b"],
        ["1", "2"],
      ],
    ],
    [
      "a,b\r\n1,2\r\n",
      [
        ["a", "b"],
        ["1", "2"],
      ],
    ],
    ['"x, ""y""\nz",2', [['x, "y"\nz', "2"]]],
    ['"  padded  ", b ', [["padded", "b"]]],
    ["a\n\nb", [["a"], [""], ["b"]]],
    ["a,b\n,,", [["a", "b"]]], // a last line of only delimiters is dropped
    [
      "a,b\n,,\n",
      [
        ["a", "b"],
        ["", "", ""],
      ],
    ],
    ["a\rb,c", [["a\rb", "c"]]],
    ['ab"cd"e', [["abcde"]]], // a quote may start in the middle of a field
    ['"open, to the end\nstill', [["open, to the end\nstill"]]],
    ["", []],
  ])("reads %j", (text, rows) => {
    expect(parseDelimited(text)).toEqual(rows);
  });

  it("reports where each kept row and its raw fields stand", () => {
    const text = 'a, "b"\r\n\nx,y\n,,';
    const sources: RowSource[] = [];
    parseDelimited(text, ",", sources);
    expect(sources).toEqual([
      { start: 0, fieldStarts: [0, 2], fieldEnds: [1, 6], end: 6, next: 8 },
      { start: 8, fieldStarts: [8], fieldEnds: [8], end: 8, next: 9 },
      { start: 9, fieldStarts: [9, 11], fieldEnds: [10, 12], end: 12, next: 13 },
    ]);
  });

  it("uses the given delimiter", () => {
    expect(parseDelimited("a\tb,c\n1\t2", "\t")).toEqual([
      ["a", "b,c"],
      ["1", "2"],
    ]);
  });
});

describe("compareCells", () => {
  it.each([
    ["9", "10", -1],
    ["0x10", "15", 1],
    ["1e3", "999", 1],
    ["abc", "abd", -1],
    ["", "1", -1],
  ])("%s vs %s", (a, b, sign) => {
    expect(Math.sign(compareCells(a, b))).toBe(sign);
  });
});
