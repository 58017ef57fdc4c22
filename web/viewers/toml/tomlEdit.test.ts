import { editTomlValue, parseToml, readTomlTree, renameTomlKey } from "./tomlEdit";

// Comments, inline tables in arrays, spacing and date-times the edit must not touch.
const file = `# Project settings
title = "x" # the name

[owner]
name = "Tom"   # who
dob = 1979-05-27T07:32:00-08:00
id = 9007199254740993
points = [ { x = 1, y = 2 }, { x = 3, y = 4 } ]
ports = [ 8000,  8001 ]
ratio = 0.5
path = 'C:\\temp'
"quoted key" = true
site.url = "https://a.example"
[empty]
[[fruit]]
name = "apple" # red
`;

const crlf = file.replaceAll("\n", "\r\n");
const without = (text: string) => text.replace(/\r?\n$/, "");

describe("TOML edits change only the edited text", () => {
  it.each<[string, string, (content: string) => string | null, string, string]>([
    ["a string", file, (c) => editTomlValue(c, ["owner", "name"], "Ann"), '"Tom"', '"Ann"'],
    ["a string, CRLF", crlf, (c) => editTomlValue(c, ["owner", "name"], "Ann"), '"Tom"', '"Ann"'],
    [
      "a string, no final line end",
      without(file),
      (c) => editTomlValue(c, ["fruit", "0", "name"], "pear"),
      '"apple"',
      '"pear"',
    ],
    [
      "escapes for a basic string",
      file,
      (c) => editTomlValue(c, ["title"], 'a "b" \\ c\t'),
      '"x"',
      '"a \\"b\\" \\\\ c\\t"',
    ],
    [
      "keeps a literal string literal",
      file,
      (c) => editTomlValue(c, ["owner", "path"], "D:\\tmp"),
      "'C:\\temp'",
      "'D:\\tmp'",
    ],
    [
      "a literal string that cannot hold a quote",
      file,
      (c) => editTomlValue(c, ["owner", "path"], "it's"),
      "'C:\\temp'",
      '"it\'s"',
    ],
    [
      "an element of an array",
      file,
      (c) => editTomlValue(c, ["owner", "ports", "1"], 9001),
      "8001",
      "9001",
    ],
    [
      "a value in an inline table",
      file,
      (c) => editTomlValue(c, ["owner", "points", "1", "y"], 5),
      "y = 4",
      "y = 5",
    ],
    ["a float stays a float", file, (c) => editTomlValue(c, ["owner", "ratio"], 2), "0.5", "2.0"],
    [
      "a boolean under a quoted key",
      file,
      (c) => editTomlValue(c, ["owner", "quoted key"], false),
      "= true",
      "= false",
    ],
    [
      "a dotted key's value",
      file,
      (c) => editTomlValue(c, ["owner", "site", "url"], "u"),
      '"https://a.example"',
      '"u"',
    ],
    [
      "a big integer stays an integer",
      file,
      (c) => editTomlValue(c, ["owner", "id"], "12345678901234567890"),
      "9007199254740993",
      "12345678901234567890",
    ],
    [
      "a date-time stays a date-time, written as typed",
      crlf,
      (c) => editTomlValue(c, ["owner", "dob"], " 1980-01-02 03:04:05.5+01:00 "),
      "1979-05-27T07:32:00-08:00",
      "1980-01-02 03:04:05.5+01:00",
    ],
    [
      // The same instant in another kind or offset is still a change.
      "a date-time to a local date of the same instant",
      "d = 1979-05-27T00:00:00Z\n",
      (c) => editTomlValue(c, ["d"], "1979-05-27"),
      "1979-05-27T00:00:00Z",
      "1979-05-27",
    ],
    [
      "a date-time to another offset of the same instant",
      "d = 1979-05-27T07:32:00Z\n",
      (c) => editTomlValue(c, ["d"], "1979-05-27T08:32:00+01:00"),
      "07:32:00Z",
      "08:32:00+01:00",
    ],
    [
      "a key",
      file,
      (c) => renameTomlKey(c, ["owner", "name"], "full_name"),
      'name = "Tom"',
      'full_name = "Tom"',
    ],
    [
      "a key that needs quotes",
      crlf,
      (c) => renameTomlKey(c, ["owner", "ratio"], "the ratio"),
      "ratio =",
      '"the ratio" =',
    ],
    [
      "a quoted key",
      file,
      (c) => renameTomlKey(c, ["owner", "quoted key"], "plain"),
      '"quoted key"',
      '"plain"',
    ],
    [
      "the last part of a dotted key",
      file,
      (c) => renameTomlKey(c, ["owner", "site", "url"], "home"),
      "site.url",
      "site.home",
    ],
    [
      "an empty table's header",
      file,
      (c) => renameTomlKey(c, ["empty"], "void"),
      "[empty]",
      "[void]",
    ],
  ])("%s", (_name, content, edit, before, after) => {
    const at = content.indexOf(before);
    expect(at).toBeGreaterThanOrEqual(0);
    expect(edit(content)).toBe(content.slice(0, at) + after + content.slice(at + before.length));
  });

  it("writes a multi-line string in its own form", () => {
    const text = "a = \"\"\"\nline\n\"\"\"\nb = '''\nraw\n'''\n";
    expect(editTomlValue(text, ["a"], 'say "x"')).toBe(
      'a = """\nsay \\"x\\""""\nb = \'\'\'\nraw\n\'\'\'\n',
    );
    expect(editTomlValue(text, ["b"], "it's")).toBe("a = \"\"\"\nline\n\"\"\"\nb = '''\nit's'''\n");
  });

  it("writes nothing for an edit that changes nothing", () => {
    expect(editTomlValue(file, ["owner", "name"], "Tom")).toBeNull();
    expect(renameTomlKey(file, ["owner", "name"], "name")).toBeNull();
  });

  it.each<[string, () => unknown, string]>([
    // A key holding a full stop cannot be told apart from a dotted path.
    [
      "a key with a full stop",
      () => editTomlValue('"a.b" = 1\n', ["a", "b"], 2),
      "cannot be located",
    ],
    ["a table's value", () => editTomlValue("[t]\nx = 1\n", ["t"], "text"), "cannot be located"],
    ["a name already taken", () => renameTomlKey(file, ["owner", "name"], "id"), "taken"],
    [
      "text over a date-time",
      () => editTomlValue(file, ["owner", "dob"], "soon"),
      "not a date-time",
    ],
    [
      "a date-time followed by more",
      () => editTomlValue(file, ["owner", "dob"], "1979-05-27\nx = 1"),
      "not a date-time",
    ],
  ])("refuses %s", (_name, edit, message) => {
    expect(edit).toThrow(message);
  });

  it("shows each date-time in the tree as the file writes it", () => {
    const text = [
      "a = 1979-05-27 07:32:00Z",
      "b = [1979-05-27, 07:32:00.999999]",
      "c = { d = 1979-05-27T00:32:00.999999-07:00 }",
      '"e.f" = 1979-05-27T07:32:00',
      "[[g]]",
      "h = 1979-05-27t07:32:00z",
      "",
    ].join("\n");
    expect(readTomlTree(text)).toEqual({
      a: "1979-05-27 07:32:00Z",
      b: ["1979-05-27", "07:32:00.999999"],
      c: { d: "1979-05-27T00:32:00.999999-07:00" },
      "e.f": "1979-05-27T07:32:00",
      g: [{ h: "1979-05-27t07:32:00z" }],
    });
  });

  it("reads integers beyond the exact range as big integers", () => {
    expect(parseToml(file).owner).toMatchObject({ name: "Tom", id: 9007199254740993n });
  });
});
