import {
  editPropertyEntry,
  groupProperties,
  parseProperties,
  serializeProperties,
} from "./properties";

describe("parseProperties", () => {
  it.each([
    ["a.x = 1", [{ key: "a.x", value: "1" }]],
    ["url: http://h:8080/x", [{ key: "url", value: "http://h:8080/x" }]],
    ["k=a:b", [{ key: "k", value: "a:b" }]],
    ["# c\n! c\n=x\n:y\nplain\n", []],
    ["long = a \\\n  continued", [{ key: "long", value: "a \\" }]], // continuation lines have no meaning
  ])("reads %j", (text, entries) => {
    expect(parseProperties(text)).toEqual(entries);
  });
});

describe("groupProperties and serializeProperties", () => {
  it("groups by the prefix before the first dot, in order of first appearance", () => {
    const groups = groupProperties(parseProperties("a.x=1\nb.y=2\na.z=3\nplain=4"));
    expect(groups.map((g) => [g.prefix, g.entries.map((e) => e.key)])).toEqual([
      ["a", ["a.x", "a.z"]],
      ["b", ["b.y"]],
      ["plain", ["plain"]],
    ]);
    expect(serializeProperties(groups)).toBe("a.x=1\na.z=3\nb.y=2\nplain=4");
  });
});

describe("editPropertyEntry", () => {
  const file = "# app\na.x = 1\nb.y: two\n\na.z=3\n";

  it.each([
    [0, "value", "10", file.replace("a.x = 1", "a.x = 10")],
    [1, "key", "b.w", file.replace("b.y:", "b.w:")],
    [2, "value", "", file.replace("a.z=3", "a.z=")],
  ] as const)("changes only entry %i's %s", (entry, field, text, expected) => {
    expect(editPropertyEntry(file, entry, field, text)).toBe(expected);
  });

  it("writes nothing for an unchanged entry", () => {
    expect(editPropertyEntry(file, 1, "value", "two")).toBeNull();
  });
});
