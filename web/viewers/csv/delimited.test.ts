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

  it("reads every text as the character rules say, rows and sources alike", () => {
    // Random texts of the characters that matter, against the rules read one character at a time.
    let seed = 7;
    const random = (n: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % n;
    };
    const alphabet = ["a", "b", " ", '"', ",", "\t", "\n", "\r"];
    for (let round = 0; round < 3000; round++) {
      const text = Array.from({ length: random(24) }, () => alphabet[random(8)]).join("");
      for (const delimiter of [",", "\t"]) {
        const sources: RowSource[] = [];
        const rows = parseDelimited(text, delimiter, sources);
        expect({ text, rows, sources }).toEqual({ text, ...readByCharacter(text, delimiter) });
      }
    }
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

/** The reading rules one character at a time: the reference the fast reader must agree with. */
function readByCharacter(text: string, delimiter: string) {
  const rows: string[][] = [];
  const sources: RowSource[] = [];
  let row: string[] = [];
  let field = "";
  let inQuotes = false;
  let fieldStart = 0;
  let source: RowSource = { start: 0, fieldStarts: [], fieldEnds: [], end: 0, next: 0 };
  const endField = (at: number) => {
    row.push(field.trim());
    field = "";
    source.fieldStarts.push(fieldStart);
    source.fieldEnds.push(at);
    fieldStart = at + 1;
  };
  const endRow = (at: number, next: number) => {
    endField(at);
    rows.push(row);
    row = [];
    sources.push({ ...source, end: at, next });
    source = { start: next, fieldStarts: [], fieldEnds: [], end: 0, next: 0 };
    fieldStart = next;
  };
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inQuotes) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        i++;
      } else if (c === '"') inQuotes = false;
      else field += c;
    } else if (c === '"') inQuotes = true;
    else if (c === delimiter) endField(i);
    else if (c === "\n") endRow(i, i + 1);
    else if (c === "\r" && text[i + 1] === "\n") {
      endRow(i, i + 2);
      i++;
    } else field += c;
  }
  if (field !== "" || row.length > 0) {
    endField(text.length);
    if (row.some((cell) => cell !== "")) {
      rows.push(row);
      sources.push({ ...source, end: text.length, next: text.length });
    }
  }
  return { rows, sources };
}
