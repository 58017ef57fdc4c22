import { extensionList, rejectionText, resultRelativePath } from "./searchRequest";

describe("extensionList", () => {
  it("trims the pieces, drops one leading dot and the empty pieces", () => {
    expect(extensionList(".md, ts ,,js", null)).toEqual(["md", "ts", "js"]);
    expect(extensionList("..md", null)).toEqual([".md"]);
  });
  it("falls back to the project's filter as it stands, or to every file", () => {
    const filter = { enabledExtensions: ["md", ""], scannedAt: 1 };
    expect(extensionList("", filter)).toEqual(["md", ""]);
    expect(extensionList(" , . ", filter)).toEqual(["md", ""]);
    expect(extensionList("", null)).toEqual([]);
  });
});

describe("resultRelativePath", () => {
  it.each([
    ["/p/docs/a.md", "/p", "docs/a.md"],
    ["/p/a.md", "/p/", "a.md"],
    ["C:\\p\\a.md", "C:\\p", "a.md"],
    ["/other/a.md", "/p", "/other/a.md"],
    ["/p/a.md", null, "/p/a.md"],
  ])("%s under %s → %s", (path, folder, expected) => {
    expect(resultRelativePath(path, folder)).toBe(expected);
  });
});

describe("rejectionText", () => {
  it("takes the message of an error and the text of a bare value", () => {
    expect(rejectionText("Invalid regex: missing )")).toBe("Invalid regex: missing )");
    expect(rejectionText(new Error("boom"))).toBe("boom");
  });
});
