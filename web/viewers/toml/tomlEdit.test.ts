import { editTomlValue, parseToml, renameTomlKey } from "./tomlEdit";

describe("TOML edits", () => {
  const file = 'title = "x" # comment\n\n[owner]\nname = "Tom"\nid = 9007199254740993\n';

  it("reads integers beyond the exact range as big integers", () => {
    expect(parseToml(file).owner).toEqual({ name: "Tom", id: 9007199254740993n });
  });

  it("writes the whole document in the writer's form", () => {
    expect(editTomlValue(file, "owner.name", "Ann")).toBe(
      'title = "x"\n\n[owner]\nname = "Ann"\nid = 9007199254740993\n',
    );
  });

  it("keeps a big integer an integer when digits are typed", () => {
    expect(editTomlValue(file, "owner.id", "12345678901234567890")).toContain(
      "id = 12345678901234567890\n",
    );
  });

  it("writes nothing for an edit that changes nothing", () => {
    expect(editTomlValue(file, "owner.name", "Tom")).toBeNull();
    expect(renameTomlKey(file, "owner.name", "id")).toBeNull();
  });
});
