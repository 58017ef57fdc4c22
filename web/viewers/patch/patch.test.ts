import { parsePatch } from "./patch";

const patch = `diff --git a/src/a.txt b/src/a.txt
index 1..2 100644
--- a/src/a.txt\t2024-01-01
+++ b/src/a.txt
@@ -1,3 +1,3 @@ intro
 keep
-old
+new
\\ No newline at end of file
@@ -10 +10,2 @@
 ctx
+added

diff --git a/gone.txt b/gone.txt
--- a/gone.txt
+++ /dev/null
@@ -1 +0,0 @@
-bye
`;

describe("parsePatch", () => {
  const files = parsePatch(patch);

  it("reads files with their names and counts", () => {
    expect(
      files.map((f) => [f.oldName, f.newName, f.additions, f.deletions, f.hunks.length]),
    ).toEqual([
      ["src/a.txt", "src/a.txt", 2, 1, 2],
      ["gone.txt", "/dev/null", 0, 1, 1],
    ]);
  });

  it("numbers hunk lines from the header's starts", () => {
    const [first, second] = files[0].hunks;
    expect(first.header).toBe("@@ -1,3 +1,3 @@ intro");
    expect(first.lines).toEqual([
      { type: "header", content: "@@ -1,3 +1,3 @@ intro" },
      { type: "context", content: "keep", oldLine: 1, newLine: 1 },
      { type: "del", content: "old", oldLine: 2 },
      { type: "add", content: "new", newLine: 2 },
    ]);
    // The empty line before the next "diff" is context.
    expect(second.lines.slice(1)).toEqual([
      { type: "context", content: "ctx", oldLine: 10, newLine: 10 },
      { type: "add", content: "added", newLine: 11 },
      { type: "context", content: "", oldLine: 11, newLine: 12 },
    ]);
  });

  it("adds no context line for the final line feed", () => {
    expect(files[1].hunks[0].lines.at(-1)).toEqual({ type: "del", content: "bye", oldLine: 1 });
  });

  it("reads several files without diff lines into one entry with the last names", () => {
    const merged = parsePatch(
      "--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b\n--- a/y\n+++ b/y\n@@ -1 +1 @@\n-c\n+d",
    );
    expect(merged).toHaveLength(1);
    expect(merged[0]).toMatchObject({ oldName: "y", newName: "y", additions: 2, deletions: 2 });
    expect(merged[0].hunks).toHaveLength(2);
  });

  it("ignores text outside hunks", () => {
    expect(parsePatch("just text\n+not a hunk")).toEqual([]);
  });
});
