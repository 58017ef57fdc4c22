import type { FileTreeNode } from "@/shell/stores/appStore";
import { shareUnchanged } from "./treeSharing";

const file = (path: string, extra: Partial<FileTreeNode> = {}): FileTreeNode => ({
  name: path.slice(path.lastIndexOf("/") + 1),
  path,
  isDirectory: false,
  isArchive: false,
  isHidden: false,
  children: null,
  extension: "md",
  ...extra,
});
const dir = (path: string, children: FileTreeNode[] | null): FileTreeNode => ({
  ...file(path),
  isDirectory: true,
  extension: null,
  children,
});

// Fresh copies, as a reply parsed anew would be.
const shown = () =>
  dir("/p", [
    dir("/p/a", [file("/p/a/x.md"), file("/p/a/y.md")]),
    dir("/p/b", [file("/p/b/z.md")]),
    file("/p/c.md"),
  ]);

describe("shareUnchanged", () => {
  it("gives back the shown tree itself when the reload is equal", () => {
    const before = shown();
    expect(shareUnchanged(before, shown())).toBe(before);
  });

  it("keeps unchanged folders and rows and renews only the path to a change", () => {
    const before = shown();
    const next = shown();
    next.children![0]!.children![1] = file("/p/a/y.md", { isHidden: true });
    const merged = shareUnchanged(before, next);
    expect(merged).toEqual(next);
    expect(merged).not.toBe(before);
    expect(merged.children![0]).not.toBe(before.children![0]);
    expect(merged.children![0]!.children![0]).toBe(before.children![0]!.children![0]);
    expect(merged.children![1]).toBe(before.children![1]);
    expect(merged.children![2]).toBe(before.children![2]);
  });

  it.each<[string, (t: FileTreeNode) => void]>([
    ["an added entry", (t) => t.children!.push(file("/p/d.md"))],
    ["a removed entry", (t) => t.children!.pop()],
    ["a renamed entry", (t) => (t.children![2] = file("/p/e.md"))],
    ["a changed extension", (t) => (t.children![2] = file("/p/c.md", { extension: "txt" }))],
    ["entries of an archive dropped by the reload", (t) => (t.children![1]!.children = null)],
    ["a folder whose entries were not loaded", (t) => (t.children![0]!.children = [])],
  ])("takes %s from the reload", (_, change) => {
    const before = shown();
    const next = shown();
    change(next);
    const merged = shareUnchanged(before, next);
    expect(merged).toEqual(next);
    expect(merged).not.toBe(before);
  });

  it("takes an archive's entries that the reload has and the shown tree lacked", () => {
    const before = dir("/p", [dir("/p/a.zip", null)]);
    const next = dir("/p", [dir("/p/a.zip", [file("/p/a.zip/x.md")])]);
    expect(shareUnchanged(before, next)).toEqual(next);
  });

  it("takes the reload as it is without a shown tree", () => {
    const next = shown();
    expect(shareUnchanged(null, next)).toBe(next);
  });
});
