import { EditRefused } from "../shared/textEdits";
import { editJsonValue, renameJsonKey } from "./jsonEdit";

const file = `{
    "name": "demo",   "count": 3,
    "flags": [true, false],
    "nested": {"deep": {"x": 1}},
    "tricky": "a\\"}]b"
}
`;

describe("editJsonValue", () => {
  it.each([
    ["name", "new", file.replace('"demo"', '"new"')],
    ["count", 12, file.replace("3,", "12,")],
    ["flags.1", true, file.replace("[true, false]", "[true, true]")],
    ["nested.deep.x", 'q"', file.replace('"x": 1', '"x": "q\\""')],
    ["tricky", "t", file.replace('"a\\"}]b"', '"t"')],
  ])("changes only %s", (path, value, expected) => {
    expect(editJsonValue(file, path.split("."), value)).toBe(expected);
  });

  it("writes nothing when the document would not change", () => {
    expect(editJsonValue(file, ["count"], 3)).toBeNull();
    expect(editJsonValue(file, ["a", "b", "c"], 3)).toBeNull(); // the path cannot be followed
    expect(editJsonValue("42", ["root"], 7)).toBeNull();
  });

  it("edits the member JSON.parse keeps when a name repeats", () => {
    expect(editJsonValue('{"a": 1, "a": 2}', ["a"], 5)).toBe('{"a": 1, "a": 5}');
  });

  it("throws on text that is not JSON, so the caller writes nothing", () => {
    expect(() => editJsonValue("{", ["a"], 1)).toThrow();
  });
});

describe("renameJsonKey", () => {
  it("replaces only the key's text", () => {
    expect(renameJsonKey(file, ["nested", "deep"], "deeper")).toBe(
      file.replace('"deep"', '"deeper"'),
    );
  });

  it("refuses a name the parent already has", () => {
    expect(renameJsonKey(file, ["name"], "count")).toBeNull();
  });

  // A repeated name: replacing the last member's key would keep the earlier one as well.
  it.each([
    ['{\n\t"a": 1,\n\t"a": 2\n}\n', "a", "b"],
    ['{"a": 1, "b": 2, "a": 3}', "a", "c"],
    ['{"o": {"k": 1, "k": 2}}', "o.k", "m"],
  ])("refuses a rename in %j that only a whole rewrite could write", (text, path, key) => {
    expect(() => renameJsonKey(text, path.split("."), key)).toThrow(EditRefused);
  });
});
