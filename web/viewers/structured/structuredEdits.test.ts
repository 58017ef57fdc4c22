// One value edited in each format, with the exact bytes written: multi-line values, keys holding
// a full stop, byte-order marks, large integers, several YAML documents, CRLF cells, text typed
// into a number field.
import { editDelimitedCell } from "../csv/delimitedEdit";
import { editJsonValue, readJson } from "../json/jsonEdit";
import { EditRefused } from "../shared/textEdits";
import { editTomlValue, readTomlTree } from "../toml/tomlEdit";
import { editYamlValue, readYaml } from "../yaml/yamlEdit";
import { readTypedValue } from "./DataTreeRow";
import { toDataTreeNode, valueAtPath, type DataPath } from "./dataTree";

type Edit = (content: string, path: DataPath, value: unknown) => string | null;

const WORKFLOW = `# CI
on: push   # every branch
jobs:
  build:
    steps:
      - name: test
        run: |
          npm ci
          npm test
      - run: >
          folded
          words
      - run: |-
          untouched
`;

describe("a one-value edit writes exactly", () => {
  it.each<[string, Edit, string, DataPath, unknown, string]>([
    [
      "a JSON string with line breaks, as escapes",
      editJsonValue,
      '{\n  "script": "line one\\nline two",\n  "x": 1\n}',
      ["script"],
      "line one\nline two\nline three",
      '{\n  "script": "line one\\nline two\\nline three",\n  "x": 1\n}',
    ],
    [
      "a YAML literal block, as a literal block with its indentation",
      editYamlValue,
      WORKFLOW,
      ["jobs", "build", "steps", "0", "run"],
      "npm ci\nnpm run lint\nnpm test\n",
      WORKFLOW.replace("npm ci\n", "npm ci\n          npm run lint\n"),
    ],
    [
      "a YAML literal block that loses its final line break, with strip chomping",
      editYamlValue,
      "a: |\n  one\n  two\nb: 1\n",
      ["a"],
      "one\nthree",
      "a: |-\n  one\n  three\nb: 1\n",
    ],
    [
      "a YAML folded block, as a folded block",
      editYamlValue,
      WORKFLOW,
      ["jobs", "build", "steps", "1", "run"],
      "folded words\nnew line\n",
      WORKFLOW.replace("folded\n          words\n", "folded words\n\n          new line\n"),
    ],
    [
      "a YAML block of a CRLF file, with CRLF",
      editYamlValue,
      "a: |\r\n  one\r\nb: 1\r\n",
      ["a"],
      "one\ntwo\n",
      "a: |\r\n  one\r\n  two\r\nb: 1\r\n",
    ],
    [
      "a YAML literal block whose first line comes to start with a space, with an indentation indicator",
      editYamlValue,
      "steps:\n  - run: |\n      echo\n    x: 1\n",
      ["steps", "0", "run"],
      "  echo\nok\n",
      "steps:\n  - run: |2\n        echo\n      ok\n    x: 1\n",
    ],
    [
      "a YAML literal block with an indentation indicator, kept with it",
      editYamlValue,
      "a: |2\n    indented\n  x\n",
      ["a"],
      "  indented\nx\ny\n",
      "a: |2\n    indented\n  x\n  y\n",
    ],
    [
      "a plain YAML scalar given line breaks, double-quoted",
      editYamlValue,
      "a: x # c\n",
      ["a"],
      "x\ny",
      'a: "x\\ny" # c\n',
    ],
    [
      "a TOML multi-line string, multi-line",
      editTomlValue,
      's = """\nline one\nline two"""\n# end\n',
      ["s"],
      "line one\nline 2\n",
      's = """\nline one\nline 2\n"""\n# end\n',
    ],
    [
      "a TOML multi-line string of a CRLF file, with CRLF",
      editTomlValue,
      "s = '''\r\none\r\ntwo'''\r\n",
      ["s"],
      "one\r\nthree",
      "s = '''\r\none\r\nthree'''\r\n",
    ],
    [
      "the JSON member whose key holds a full stop",
      editJsonValue,
      '{"a.b": 1, "a": {"b": 2}}',
      ["a.b"],
      5,
      '{"a.b": 5, "a": {"b": 2}}',
    ],
    [
      "the JSON member nested under a",
      editJsonValue,
      '{"a.b": 1, "a": {"b": 2}}',
      ["a", "b"],
      5,
      '{"a.b": 1, "a": {"b": 5}}',
    ],
    [
      "the YAML member whose key holds a full stop",
      editYamlValue,
      "a.b: 1\na:\n  b: 2\n",
      ["a.b"],
      5,
      "a.b: 5\na:\n  b: 2\n",
    ],
    [
      "the TOML member whose key holds a full stop",
      editTomlValue,
      '"a.b" = 1\n[a]\nb = 2\n',
      ["a.b"],
      5,
      '"a.b" = 5\n[a]\nb = 2\n',
    ],
    [
      "JSON behind a byte-order mark, the mark kept",
      editJsonValue,
      '\uFEFF{"a": 1}\n',
      ["a"],
      2,
      '\uFEFF{"a": 2}\n',
    ],
    [
      "TOML behind a byte-order mark, the mark kept",
      editTomlValue,
      "\uFEFF# c\na = 1\n",
      ["a"],
      2,
      "\uFEFF# c\na = 2\n",
    ],
    [
      "a JSON integer beyond a number's exact range, digit for digit",
      editJsonValue,
      '{"id": 12345678901234567890, "n": 1}',
      ["id"],
      12345678901234567891n,
      '{"id": 12345678901234567891, "n": 1}',
    ],
    [
      "a YAML integer beyond a number's exact range, digit for digit",
      editYamlValue,
      "id: 12345678901234567890 # big\n",
      ["id"],
      12345678901234567891n,
      "id: 12345678901234567891 # big\n",
    ],
    [
      "a member of the second of several YAML documents",
      editYamlValue,
      "a: 1\n---\n# second\nb: |\n  x\n---\n- q\n",
      ["1", "b"],
      "y\n",
      "a: 1\n---\n# second\nb: |\n  y\n---\n- q\n",
    ],
  ])("%s", (_name, edit, content, path, value, expected) => {
    expect(edit(content, path, value)).toBe(expected);
  });

  it("a CSV cell with a line break in a CRLF file, with CRLF", () => {
    const csv = 'a,b\r\n"x\r\ny",2\r\nz,3';
    expect(editDelimitedCell(csv, ",", 1, 0, "x\ny\nw")).toBe('a,b\r\n"x\r\ny\r\nw",2\r\nz,3');
    expect(editDelimitedCell(csv, ",", 2, 0, "p\nq")).toBe('a,b\r\n"x\r\ny",2\r\n"p\r\nq",3');
  });
});

describe("reading", () => {
  it("reads past a byte-order mark and keeps large integers exact", () => {
    expect(readJson('\uFEFF{"id": 12345678901234567890, "s": "12345678901234567890"}')).toEqual({
      id: 12345678901234567890n,
      s: "12345678901234567890",
    });
    expect(readTomlTree("\uFEFFa = 1\n")).toEqual({ a: 1 });
    expect(readYaml("id: 12345678901234567890\nn: 7\n")).toEqual({
      id: 12345678901234567890n,
      n: 7,
    });
  });

  it("reads several YAML documents as the list of them, and an empty text as nothing", () => {
    expect(readYaml("a: 1\n---\nb: 2\n---\n")).toEqual([{ a: 1 }, { b: 2 }, null]);
    expect(readYaml("")).toBeNull();
    expect(() => readYaml("a: [\n")).toThrow(/line/);
  });
});

describe("an edit with no text of its own", () => {
  it.each<[string, string, DataPath, unknown]>([
    ["an alias", "one: &s 1\ntwo: *s\n", ["two"], 2],
    ["a value through a merged alias", "base: &b\n  x: 1\nd: *b\n", ["d", "x"], 2],
  ])("is refused in YAML: %s", (_name, content, path, value) => {
    expect(() => editYamlValue(content, path, value)).toThrow(EditRefused);
  });
});

/** What the row's field hands on when `text` is typed over the value at `path` of `data`. */
function typedOver(data: unknown, path: DataPath, text: string): unknown {
  return readTypedValue(toDataTreeNode(path[path.length - 1], valueAtPath(data, path)), text);
}

describe("text typed into a number or boolean field", () => {
  const json = '{"n": 3, "big": 12345678901234567890, "ok": true}\n';
  const yaml = "n: 3 # c\nok: true\n";
  const toml = "n = 3 # c\nf = 1.5\nok = true\n";
  const formats = {
    JSON: [json, editJsonValue, readJson],
    YAML: [yaml, editYamlValue, readYaml],
    TOML: [toml, editTomlValue, readTomlTree],
  } as const;
  it.each<[keyof typeof formats, string, string, string | null]>([
    // format, member, typed, the text written in place of the member's value (null: refused)
    ["JSON", "n", "abc", null],
    ["JSON", "n", "", null],
    ["JSON", "n", "NaN", null],
    ["JSON", "n", "Infinity", null],
    ["JSON", "n", "1e400", null],
    ["JSON", "n", "0x10", null],
    ["JSON", "n", "12 34", null],
    ["JSON", "n", " 12 ", "12"],
    ["JSON", "n", "-2.5e1", "-2.5e1"],
    ["JSON", "n", "1e20", "1e20"],
    ["JSON", "big", "12345678901234567891", "12345678901234567891"],
    ["JSON", "ok", "ture", null],
    ["JSON", "ok", "false", "false"],
    ["YAML", "n", "abc", null],
    ["YAML", "n", "", null],
    ["YAML", "n", "'4'", null],
    ["YAML", "n", "4 # d", null],
    ["YAML", "n", "1e400", null],
    ["YAML", "n", ".nan", ".nan"],
    ["YAML", "n", "-.inf", "-.inf"],
    ["YAML", "n", "0x1F", "0x1F"],
    ["YAML", "n", "1e20", "1e20"],
    ["YAML", "ok", "yes", null],
    ["TOML", "n", "abc", null],
    ["TOML", "n", "", null],
    ["TOML", "n", "1979-05-27", null],
    ["TOML", "n", "4\nx = 5", null],
    ["TOML", "n", "1e400", null],
    ["TOML", "f", "nan", "nan"],
    ["TOML", "f", "-inf", "-inf"],
    ["TOML", "n", "1_000", "1000"],
    ["TOML", "f", "2", "2.0"],
    ["TOML", "ok", "True", null],
  ])("%s %s typed %j", (name, member, typed, written) => {
    const [content, edit, read] = formats[name];
    const value = typedOver(read(content), [member], typed);
    if (written === null) {
      expect(() => edit(content, [member], value)).toThrow(EditRefused);
      return;
    }
    const old = { n: "3", big: "12345678901234567890", ok: "true", f: "1.5" }[member]!;
    const at = content.indexOf(old, content.indexOf(member));
    expect(edit(content, [member], value)).toBe(
      content.slice(0, at) + written + content.slice(at + old.length),
    );
  });
});

describe("a multi-line value edited in a text field", () => {
  // The field gives back line feeds; each line kept gets its own end back, an added one the
  // value's first end (or, in a cell without line breaks, the file's).
  it.each<[string, string, string, string]>([
    ["mixed ends", '{"s": "a\\r\\nb\\nc"}', "a\nbX\nc", '{"s": "a\\r\\nbX\\nc"}'],
    ["a lone carriage return", '{"s": "a\\rb"}', "a\nb!", '{"s": "a\\rb!"}'],
    ["a line added", '{"s": "a\\nb\\r\\nc"}', "a\nb\nnew\nc", '{"s": "a\\nb\\r\\nnew\\nc"}'],
  ])("of a JSON string: %s", (_name, content, typed, expected) => {
    const value = typedOver(readJson(content), ["s"], typed);
    expect(editJsonValue(content, ["s"], value)).toBe(expected);
  });

  it.each<[string, string, string, string]>([
    ["mixed ends", 'a,b\r\n"x\ry\nz",2\r\n', "x\ny\nzz", 'a,b\r\n"x\ry\nzz",2\r\n'],
    ["a line added to a lone-CR cell", '"p\rq",1\n', "p\nq\nr", '"p\rq\rr",1\n'],
    ["a break typed into a cell of a CRLF file", "a,b\r\nx,2\r\n", "x\ny", 'a,b\r\n"x\r\ny",2\r\n'],
  ])("of a CSV cell: %s", (_name, content, typed, expected) => {
    const row = content.startsWith("a,b") ? 1 : 0;
    expect(editDelimitedCell(content, ",", row, 0, typed)).toBe(expected);
  });
});
