// A hostile folder as a person meets it in the program: a link that leads to a device, a file of
// 2 GiB, a search matching every byte of long lines, and a Markdown file of one 5 MB line.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, symlinkSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  invoke,
  returningUser,
  screenshotWindow,
  seedStorage,
  startApp,
} from "./lib/harness.mjs";
import { click, find, treeRow } from "./lib/interact.mjs";
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";
import { clickAt } from "./lib/pointer.mjs";

function makeProject() {
  const root = join(TMP, "hostile");
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  // Relative links may climb to the root of the disk.
  const climb = "../".repeat(root.split("/").length + 2);
  writeFileSync(
    join(root, "index.md"),
    `# Index\n\nSee [the zero device](${climb}dev/zero) and [a pipe](pipe.md).\n`,
  );
  writeFileSync(join(root, "other.md"), "# Other notes\n\nHere.\n");
  symlinkSync("/dev/zero", join(root, "zero.md"));
  // A sparse 2 GiB file, and 500 files of one long line that each hold a thousand matches of "e".
  writeFileSync(join(root, "huge.md"), "");
  truncateSync(join(root, "huge.md"), 2 ** 31);
  mkdirSync(join(root, "lines"));
  for (let i = 0; i < 500; i++) writeFileSync(join(root, "lines", `f${i}.md`), "e".repeat(1020));
  // One paragraph of a hundred thousand emphasis marks: its view took the window for minutes.
  writeFileSync(join(root, "one-line.md"), "a *b* c ".repeat(640 * 1024));
  return root;
}

const failure = "//*[contains(text(),'Failed to read file')]";

describe("a hostile folder", () => {
  let app;
  let root;
  before(async () => {
    app = await startApp();
    root = makeProject();
    await seedStorage(app, returningUser(root));
    await find(app, treeRow("index.md"), "the folder's tree");
  });
  after(async () => {
    await app?.delete();
  });

  test("a Markdown link to /dev/zero shows the read failure and the window keeps answering", async () => {
    await click(app, treeRow("index.md"));
    await find(app, "//a[text()='the zero device']", "the rendered link");
    const started = Date.now();
    await clickAt(app, ".markdown-preview a[href$='dev/zero']");
    await find(app, failure, "the read failure");
    assert.ok(Date.now() - started < 10000, "the failure shows within seconds");
    // The next command is served at once and the next file opens.
    const reply = await invoke(app, "read_file_content", {
      path: join(root, "other.md"),
    });
    assert.deepEqual(reply, { ok: "# Other notes\n\nHere.\n" });
    await click(app, treeRow("other.md"));
    await find(app, "//h1[normalize-space()='Other notes']", "the next file shown");
  });

  test("a 2 GiB file is refused at once with its size", async () => {
    await click(app, treeRow("huge.md"));
    await find(
      app,
      "//*[contains(text(),'Failed to read file') and contains(text(),'too large (2048 MiB')]",
      "the refusal naming the size",
    );
  });

  test("a tree entry that links to /dev/zero fails to open, it does not hang", async () => {
    await click(app, treeRow("zero.md"));
    await find(app, failure, "the read failure");
    await click(app, treeRow("other.md"));
    await find(app, "//h1[normalize-space()='Other notes']", "the other file again");
  });
  test("a search matching every byte of 500 long lines answers with a cut list, and says so", async () => {
    await focusWindow();
    keys("ctrl+shift+f");
    await find(app, "//input[contains(@class,'rounded') and @placeholder]", "the search field");
    typeText("e");
    const started = Date.now();
    keys("Return");
    await find(app, "//*[contains(@class,'search-cut')]", "the note that the list was cut");
    assert.ok(Date.now() - started < 20000, "the cut list shows within seconds");
    const reply = await invoke(app, "read_file_content", { path: join(root, "other.md") });
    assert.deepEqual(reply, { ok: "# Other notes\n\nHere.\n" });
    mkdirSync(process.env.TAVIN_E2E_LOGS ?? TMP, { recursive: true });
    screenshotWindow(join(process.env.TAVIN_E2E_LOGS ?? TMP, "hostile-search-cut.png"));
  });

  test("a Markdown file of one 5 MB line is shown as source, saying why, and the window answers", async () => {
    await focusWindow();
    await clickAt(app, `.file-tree-item[data-path="${join(root, "one-line.md")}"]`);
    await find(
      app,
      "//*[contains(@class,'content-notice-strip')][contains(., 'longer than 100,000 characters')]",
      "the notice",
    );
    await find(app, "//div[contains(@class,'code-viewer')]//code", "the source view");
    assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
    assert.equal(await app.execute("return !!document.querySelector('.markdown-preview');"), false);
    mkdirSync(process.env.TAVIN_E2E_LOGS ?? TMP, { recursive: true });
    screenshotWindow(join(process.env.TAVIN_E2E_LOGS ?? TMP, "hostile-one-line-markdown.png"));
  });
});
