import { invalidEntryName, joinPath, parentPath, relativePath } from "./paths";

describe("relativePath", () => {
  it.each([
    ["/w/p/docs/a.md", "/w/p", "docs/a.md"],
    ["/w/p", "/w/p", ""],
    ["C:\\w\\p\\a.md", "C:\\w\\p", "a.md"],
    // Only the first occurrence goes, wherever it is, and one leading separator after it.
    ["/x/w/p/a.md", "/w/p", "x/a.md"],
    ["/w/p//a.md", "/w/p", "/a.md"],
  ])("of %s in %s is %s", (path, folder, expected) => {
    expect(relativePath(path, "a.md", folder)).toBe(expected);
  });

  it("is the name when no folder is open", () => {
    expect(relativePath("/w/p/a.md", "a.md", null)).toBe("a.md");
  });
});

describe("entry paths", () => {
  it("split and join by the path's own separator", () => {
    expect([parentPath("/w/p/a.md"), parentPath("C:\\w\\a.md"), parentPath("a.md")]).toEqual([
      "/w/p",
      "C:\\w",
      "",
    ]);
    expect([joinPath("/w/p", "b"), joinPath("C:\\w", "b")]).toEqual(["/w/p/b", "C:\\w\\b"]);
  });

  it.each([
    ["notes.md", false],
    [".env", false],
    ["...", false],
    ["a\\b", false],
    ["a/b", true],
    [".", true],
    ["..", true],
    ["/", true],
  ])("refuse %s: %s", (name, refused) => {
    expect(invalidEntryName(name) !== null).toBe(refused);
  });
});
