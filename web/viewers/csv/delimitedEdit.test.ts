import {
  addDelimitedColumn,
  addDelimitedRow,
  deleteDelimitedColumn,
  deleteDelimitedRow,
  editDelimitedCell,
} from "./delimitedEdit";

type Edit = (content: string, delimiter: string) => string | null;

const cell =
  (row: number, column: number, text: string): Edit =>
  (content, delimiter) =>
    editDelimitedCell(content, delimiter, row, column, text);

describe("table edits change only their own text", () => {
  it.each<[string, string, string, Edit, string]>([
    ["a cell, CRLF kept", ",", "a,b\r\n1,2\r\n3,4\r\n", cell(1, 1, "9"), "a,b\r\n1,9\r\n3,4\r\n"],
    ["a cell, no final line end", ",", "a,b\n1,2", cell(1, 0, "x"), "a,b\nx,2"],
    ["the header", ",", "a,b\n1,2\n", cell(0, 1, "B"), "a,B\n1,2\n"],
    ["spaces around a cell stay", ",", "a , b\n1 ,  2  \n", cell(1, 1, "3"), "a , b\n1 ,  3  \n"],
    ["a quoted cell stays quoted", ",", 'a,"b"\n1,"2"\n', cell(1, 1, "3"), 'a,"b"\n1,"3"\n'],
    [
      "quotes when needed",
      ",",
      "a,b\n1,2\n",
      cell(1, 0, 'say "hi", x'),
      'a,b\n"say ""hi"", x",2\n',
    ],
    [
      "a multi-line quoted cell before it",
      ",",
      'a,b\r\n"x\r\ny",2\r\n3,4\r\n',
      cell(2, 0, "5"),
      'a,b\r\n"x\r\ny",2\r\n5,4\r\n',
    ],
    ["a short row is filled", ",", "a,b,c\n1\n2,3,4\n", cell(1, 2, "z"), "a,b,c\n1,,z\n2,3,4\n"],
    ["TSV keeps its final line end", "\t", "a\tb\n1\t2\n", cell(1, 1, "3"), "a\tb\n1\t3\n"],
    ["a byte order mark stays", ",", "\ufeffa,b\n1,2\n", cell(0, 0, "x"), "\ufeffx,b\n1,2\n"],
    ["TSV, a tab is quoted", "\t", "a\tb\n1\t2", cell(1, 0, "x\ty"), 'a\tb\n"x\ty"\t2'],
    ["emptying the last row keeps it with a line end", ",", "a,b\nx,", cell(1, 0, ""), "a,b\n,\n"],
    ["add a row, CRLF", ",", "a,b,c\r\n1,2,3\r\n", addDelimitedRow, "a,b,c\r\n1,2,3\r\n,,\r\n"],
    ["add a row, no final line end", ",", "a,b,c\n1,2,3", addDelimitedRow, "a,b,c\n1,2,3\n,,\n"],
    ["add a row before a dropped last line", ",", "a,b\n1,2\n,", addDelimitedRow, "a,b\n1,2\n,\n,"],
    [
      "add a column",
      ",",
      "a,b\r\n1,2\r\n\r\n3\r\n",
      addDelimitedColumn,
      "a,b,Col 3\r\n1,2,\r\n,\r\n3,\r\n",
    ],
    [
      "delete a middle column",
      ",",
      'a,b,c\n1,"2,x",3\n4\n',
      (c, d) => deleteDelimitedColumn(c, d, 1),
      "a,c\n1,3\n4\n",
    ],
    [
      "delete the first column",
      "\t",
      "a\tb\n1\t2",
      (c, d) => deleteDelimitedColumn(c, d, 0),
      "b\n2",
    ],
    [
      "delete a row, CRLF",
      ",",
      "a,b\r\n1,2\r\n3,4\r\n",
      (c, d) => deleteDelimitedRow(c, d, 0),
      "a,b\r\n3,4\r\n",
    ],
    [
      "delete the last row, no final line end",
      ",",
      "a,b\n1,2\n3,4",
      (c, d) => deleteDelimitedRow(c, d, 1),
      "a,b\n1,2",
    ],
    [
      "delete the last row after an empty one keeps the empty row",
      ",",
      "a,b\n,\n3,4",
      (c, d) => deleteDelimitedRow(c, d, 1),
      "a,b\n,\n",
    ],
  ])("%s", (_name, delimiter, content, edit, expected) => {
    expect(edit(content, delimiter)).toBe(expected);
  });

  it("writes nothing for a cell given its own text", () => {
    expect(editDelimitedCell("a,b\n1, 2 ", ",", 1, 1, "2")).toBeNull();
  });

  it("refuses an edit that would not read back as the table it means", () => {
    expect(() => deleteDelimitedColumn("a\n1\n", ",", 0)).toThrow("does not read back");
    expect(() => editDelimitedCell("a,b", ",", 3, 0, "x")).toThrow("no such row");
  });
});
