import { editIniEntry, parseIni, serializeIni } from "./ini";

describe("parseIni", () => {
  it.each([
    ['KEY = "a b" ; comment', [{ name: "", entries: [{ key: "KEY", value: "a b" }] }]],
    ["export TOKEN=abc", [{ name: "", entries: [{ key: "TOKEN", value: "abc" }] }]],
    ["exportX=1", [{ name: "", entries: [{ key: "exportX", value: "1" }] }]],
    ["k='q'", [{ name: "", entries: [{ key: "k", value: "q" }] }]],
    ["k=a;b", [{ name: "", entries: [{ key: "k", value: "a;b" }] }]],
    ["; c\n# c\n=x\nnoequals\n\n", []],
    [
      "[empty]\n[s]\na=1",
      [
        { name: "empty", entries: [] },
        { name: "s", entries: [{ key: "a", value: "1" }] },
      ],
    ],
    ["[]\na=1", [{ name: "", entries: [{ key: "a", value: "1" }] }]], // "[]" is no header and no entry
    [
      "a=1\r\n[s]\r\nb = 2\r\n",
      [
        { name: "", entries: [{ key: "a", value: "1" }] },
        { name: "s", entries: [{ key: "b", value: "2" }] },
      ],
    ],
  ])("reads %j", (text, sections) => {
    expect(parseIni(text)).toEqual(sections);
  });
});

describe("serializeIni", () => {
  it("writes key=value lines, headers and one blank line between sections", () => {
    const text = 'top = 1\n\n[s] \n; note\nKEY = "a b" ; c\n[t]\n';
    expect(serializeIni(parseIni(text))).toBe("top=1\n\n[s]\nKEY=a b\n\n[t]");
  });
});

describe("editIniEntry", () => {
  const file =
    '; settings\r\n[db]\r\n  host = "localhost" ; main\r\nexport PORT=5432\r\n\r\n[app]\r\nname=demo\r\n';

  it.each([
    [0, 0, "value", "example.org", file.replace('"localhost"', '"example.org"')],
    [0, 0, "key", "server", file.replace("host =", "server =")],
    [0, 1, "value", "6000", file.replace("5432", "6000")],
    [1, 0, "value", "", file.replace("name=demo", "name=")],
  ] as const)("changes only section %i entry %i's %s", (section, entry, field, text, expected) => {
    expect(editIniEntry(file, section, entry, field, text)).toBe(expected);
  });

  it("writes nothing for an unchanged or missing entry", () => {
    expect(editIniEntry(file, 0, 0, "value", "localhost")).toBeNull();
    expect(editIniEntry(file, 5, 0, "value", "x")).toBeNull();
  });

  it("reads back the edited value", () => {
    const out = editIniEntry(file, 0, 0, "value", "db.local")!;
    expect(parseIni(out)[0].entries[0]).toEqual({ key: "host", value: "db.local" });
  });
});
