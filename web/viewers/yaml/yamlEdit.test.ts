import { parse } from "yaml";
import { EditRefused } from "../shared/textEdits";
import { editYamlValue, renameYamlKey } from "./yamlEdit";

const file = `# service settings
server:
  host:   "localhost"   # the host
  port: 8080
  ports: [80, 443]
  name: 'it''s'

list:
  - alpha
  - beta
`;

describe("editYamlValue", () => {
  it.each([
    ["server.host", "example.org", file.replace('"localhost"', '"example.org"')],
    ["server.port", 9090, file.replace("8080", "9090")],
    ["server.name", "x'y", file.replace("'it''s'", "'x''y'")],
    ["server.ports.1", 8443, file.replace("443", "8443")],
    ["list.0", "true", file.replace("alpha", '"true"')], // a string that would read as a boolean is quoted
    ["list.1", "gamma", file.replace("beta", "gamma")],
  ])("changes only %s", (path, value, expected) => {
    expect(editYamlValue(file, path.split("."), value)).toBe(expected);
  });

  it("keeps comments and blank lines when the value needs more than its own text", () => {
    const out = editYamlValue(file, ["list", "1"], "two\nlines")!;
    expect(out).toContain("# service settings");
    expect(out).toContain("# the host");
    expect(out).toContain("\n\nlist:");
    expect((parse(out) as { list: string[] }).list).toEqual(["alpha", "two\nlines"]);
  });

  it("writes nothing when nothing changes", () => {
    expect(editYamlValue(file, ["server", "port"], 8080)).toBeNull();
    expect(editYamlValue(file, ["server", "none", "x"], 1)).toBeNull();
  });

  const aliased = "base: &b\n  x: 1\nd: *b\none: &s 1\ntwo: *s\n";
  it.each([
    ["d.x", 2], // the value is written only at the anchor, under another path
    ["one", 2], // the alias would follow the anchor's new text
  ])("refuses %s, which has no text of its own to change", (path, value) => {
    expect(() => editYamlValue(aliased, path.split("."), value)).toThrow(EditRefused);
  });
});

describe("renameYamlKey", () => {
  it("replaces only the key's text", () => {
    expect(renameYamlKey(file, ["server", "port"], "listen")).toBe(
      file.replace("port: 8080", "listen: 8080"),
    );
  });

  it("refuses a name the parent already has", () => {
    expect(renameYamlKey(file, ["server", "port"], "host")).toBeNull();
  });

  it("refuses a key reached through an alias", () => {
    expect(() => renameYamlKey("base: &b\n  x: 1\nd: *b\n", ["d", "x"], "y")).toThrow(EditRefused);
  });

  it("finds keys that YAML reads as numbers", () => {
    expect(renameYamlKey("1: one\n2: two\n", ["2"], "b")).toBe("1: one\nb: two\n");
  });
});
