import { compareCells, parseDelimited, serializeDelimited } from "./delimited";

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

  it("uses the given delimiter", () => {
    expect(parseDelimited("a\tb,c\n1\t2", "\t")).toEqual([
      ["a", "b,c"],
      ["1", "2"],
    ]);
  });
});

describe("serializeDelimited", () => {
  it.each([
    [
      [
        ["a", "b"],
        ["1", "2"],
      ],
      ",",
      "a,b\n1,2",
    ],
    [[['x, "y"\nz', "2"]], ",", '"x, ""y""\nz",2'],
    [[["a\rb"]], ",", '"a\rb"'],
    [
      [
        ["a", "b", "c"],
        ["", "", ""],
      ],
      ",",
      "a,b,c\n,,\n",
    ],
    [[["", ""]], ",", ","],
    [[["a\tb", "c,d"]], "\t", '"a\tb"\tc,d'],
  ])("writes %j", (rows, delimiter, text) => {
    expect(serializeDelimited(rows, delimiter)).toBe(text);
  });

  it("round-trips an added empty row", () => {
    const rows = [...parseDelimited("a,b,c\n1,2,3"), ["", "", ""]];
    expect(parseDelimited(serializeDelimited(rows))).toEqual(rows);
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
