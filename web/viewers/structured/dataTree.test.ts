import { parse as parseToml } from "smol-toml";
import { renameKeyAtPath, setValueAtPath, toDataTreeNode, topLevelNodes } from "./dataTree";

describe("toDataTreeNode", () => {
  it.each([
    [null, "null", null],
    [undefined, "null", null],
    ["s", "string", "s"],
    [1.5, "number", 1.5],
    [false, "boolean", false],
    [12345678901234567890n, "number", 12345678901234567890n],
  ])("reads %s as %s", (value, type, shown) => {
    const node = toDataTreeNode("k", value);
    expect(node).toEqual({ key: "k", value: shown, type });
  });

  it("keeps member order and numbers array elements", () => {
    const node = toDataTreeNode("root", { b: [true, null], a: {} });
    expect(node.type).toBe("object");
    expect(node.childCount).toBe(2);
    expect(node.children!.map((c) => c.key)).toEqual(["b", "a"]);
    const list = node.children![0];
    expect(list.children!.map((c) => [c.key, c.type])).toEqual([
      ["0", "boolean"],
      ["1", "null"],
    ]);
    expect(node.children![1]).toMatchObject({ type: "object", children: [], childCount: 0 });
  });

  it("reads prototype-less TOML tables and makes dates empty objects", () => {
    const doc = parseToml("[t]\nwhen = 1979-05-27T07:32:00Z\n");
    const [table] = topLevelNodes(doc);
    expect(table.type).toBe("object");
    expect(table.children![0]).toMatchObject({ key: "when", type: "object", childCount: 0 });
  });

  it.each([
    [42, [{ key: "root", type: "number", value: 42 }]],
    [{}, []],
    [[], []],
  ])("gives the top-level rows of %j", (parsed, rows) => {
    expect(topLevelNodes(parsed)).toEqual(rows);
  });
});

describe("setValueAtPath", () => {
  it.each([
    ["server.port", 9, { server: { port: 9, list: [1, 2] } }],
    ["server.list.1", "x", { server: { port: 1, list: [1, "x"] } }],
    ["server.extra", true, { server: { port: 1, list: [1, 2], extra: true } }],
    ["missing.port", 9, { server: { port: 1, list: [1, 2] } }],
    ["server.port.deep", 9, { server: { port: 1, list: [1, 2] } }],
  ])("sets %s", (path, value, expected) => {
    const doc = { server: { port: 1, list: [1, 2] } };
    setValueAtPath(doc, path.split("."), value);
    expect(doc).toEqual(expected);
  });

  it("leaves a scalar document alone", () => {
    const doc = 42;
    expect(() => setValueAtPath(doc, ["root"], 1)).not.toThrow();
  });

  it("keeps a member named __proto__ a plain member", () => {
    const doc = JSON.parse('{"__proto__": {"a": 1}}') as Record<string, unknown>;
    setValueAtPath(doc, ["__proto__", "a"], 2);
    setValueAtPath(doc, ["__proto__"], 3);
    expect(Object.getPrototypeOf(doc)).toBe(Object.prototype);
    expect(Object.keys(doc)).toEqual(["__proto__"]);
    expect(({} as Record<string, unknown>).a).toBeUndefined();
  });
});

describe("renameKeyAtPath", () => {
  const rename = (doc: unknown, path: string, key: string) => {
    renameKeyAtPath(doc, path.split("."), key);
    return doc;
  };

  it.each([
    [
      { a: 1, b: 2, c: 3 },
      "b",
      "x",
      [
        ["a", 1],
        ["x", 2],
        ["c", 3],
      ],
    ],
    [
      { a: 1, b: 2, c: 3 },
      "b",
      "c",
      [
        ["a", 1],
        ["b", 2],
        ["c", 3],
      ],
    ], // refused: c exists
    [
      { a: 1, b: 2 },
      "b",
      "b",
      [
        ["a", 1],
        ["b", 2],
      ],
    ],
    [
      { a: 1, b: 2 },
      "z",
      "y",
      [
        ["a", 1],
        ["b", 2],
      ],
    ],
    [
      { a: 1, b: 2 },
      "b",
      "7",
      [
        ["7", 2],
        ["a", 1],
      ],
    ], // integer-like names go first in JS objects
  ])("renames in %j %s to %s", (doc, path, key, entries) => {
    expect(Object.entries(rename(doc, path, key) as object)).toEqual(entries);
  });

  it("renames nested members and leaves arrays alone", () => {
    expect(rename({ s: { p: 1 } }, "s.p", "q")).toEqual({ s: { q: 1 } });
    expect(rename({ s: [1] }, "s.0", "q")).toEqual({ s: [1] });
  });
});
