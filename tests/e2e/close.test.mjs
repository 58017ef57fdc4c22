import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import {
  TMP,
  appWindows,
  invoke,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { focusWindow, keys } from "./lib/keyboard.mjs";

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

test("a page too busy to take a close request is asked about natively; no keeps the window, yes closes it", async () => {
  // The first question is answered no, the second yes.
  writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "false\ntrue\n");
  const app = await startApp();
  try {
    await seedStorage(app, {
      "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
    });
    await waitFor(() => appWindows().some((w) => w.mapped), { what: "the window on screen" });
    // As the page's own subscription does, which may still be on its way.
    await invoke(app, "plugin:event|listen", { event: "tavin://close-requested" });
    // Busy far longer than it has to answer.
    // Not awaited: the script holds the page for 20 s, and its reply never comes once the
    // window has closed.
    const busy = app
      .execute("const end = Date.now() + 20000; while (Date.now() < end);")
      .catch(() => {});
    await new Promise((r) => setTimeout(r, 500));
    await focusWindow();
    const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

    // No: the page has 3 s to answer, then the question comes; the window stays after it.
    keys("alt+F4");
    await sleep(5000);
    assert.equal(appWindows().filter((w) => w.mapped).length, 1, "the window after no");

    // Asked again, yes closes it, again after the page's time to answer.
    const asked = Date.now();
    keys("alt+F4");
    await waitFor(() => appWindows().length === 0, {
      timeoutMs: 12000,
      what: "the window to close after yes",
    });
    const took = Date.now() - asked;
    assert.ok(took >= 2500 && took < 12000, `closed after ${took} ms`);
    await busy;
  } finally {
    await app.delete().catch(() => {});
    writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "");
  }
});
