import type { FileTreeNode } from "@/shell/stores/appStore";
import { globToRegExp, matchesNameFilter } from "./nameFilter";
import { stemLength } from "./InlineRenameInput";

function node(
  name: string,
  children: FileTreeNode[] | null = null,
  extra: Partial<FileTreeNode> = {},
): FileTreeNode {
  return {
    name,
    path: `/p/${name}`,
    isDirectory: children !== null,
    isArchive: false,
    isHidden: false,
    children,
    extension: null,
    ...extra,
  };
}

describe("globToRegExp", () => {
  it.each([
    ["md", "md", true],
    ["md", "notes.md", false],
    ["md", "MD", true],
    ["*.md", "notes.md", true],
    ["*.md", "notes.mdx", false],
    ["*.MD", "a.md", true],
    ["README*", "readme.txt", true],
    ["README*", "my-readme", false],
    ["?.txt", "a.txt", true],
    ["?.txt", "ab.txt", false],
    ["a.b", "axb", false],
    ["(x)[1]+$^{2}|\\", "(x)[1]+$^{2}|\\", true],
  ])("%s against %s: %s", (pattern, name, expected) => {
    expect(globToRegExp(pattern).test(name)).toBe(expected);
  });
});

describe("matchesNameFilter", () => {
  const deep = node("deep", [node("x.md")]);
  const docs = node("docs", [node("sub", [deep]), node("a.txt")]);
  const zip = node("bundle.zip", [node("inner.md")], { isDirectory: false, isArchive: true });
  const unloaded = node("later", null, { isDirectory: true });

  it("shows folders holding a match at any loaded depth, and archives by their name only", () => {
    const shown = (n: FileTreeNode) => matchesNameFilter(n, "*.md");
    expect([docs, deep, docs.children![1], zip, unloaded].map(shown)).toEqual([
      true,
      true,
      false,
      false,
      false,
    ]);
    expect(matchesNameFilter(zip, "*.zip")).toBe(true);
    expect(matchesNameFilter(unloaded, "")).toBe(true);
  });
});

describe("stemLength", () => {
  it.each([
    ["notes.md", 5],
    [".env", 4],
    ["a.tar.gz", 5],
    ["Makefile", 8],
  ])("selects %s up to %s", (name, length) => {
    expect(stemLength(name)).toBe(length);
  });
});
