import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { TMP, invoke, startApp, waitFor } from "./lib/harness.mjs";

function makeArchive(name) {
  const dir = join(TMP, `${name}-content`);
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, "notes.md"), `# ${name}\n`);
  const archive = join(TMP, `${name}.tar.gz`);
  execFileSync("tar", ["-czf", archive, "-C", dir, "notes.md"], {
    timeout: 10000,
  });
  return archive;
}

test("closing the window deletes every extraction folder and the program ends", async () => {
  const app = await startApp();
  try {
    const folders = [];
    for (const name of ["first", "second"]) {
      const tree = await invoke(app, "extract_archive", {
        archivePath: makeArchive(name),
      });
      assert.ok(tree.ok, JSON.stringify(tree));
      // The tree's entries live in the archive's extraction folder.
      const folder = dirname(tree.ok.children[0].path);
      assert.ok(existsSync(folder), folder);
      folders.push(folder);
    }
    // Closing the window raises its close request, as the system's close does.
    await app.request("DELETE", "/window");
    await waitFor(() => folders.every((f) => !existsSync(f)), {
      timeoutMs: 10000,
      what: "the extraction folders to go",
    });
    await waitFor(
      async () => {
        try {
          await app.windowHandles();
          return false;
        } catch {
          return true;
        }
      },
      { timeoutMs: 10000, what: "the program to end" },
    );
  } finally {
    await app.delete();
  }
});
