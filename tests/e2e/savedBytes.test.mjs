// One typed character changes one byte's worth of the file: a byte-order mark and mixed line ends
// survive a save from the code editor, as does a U+FFFD the file holds, and a file that is not
// UTF-8 is not offered for editing.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  returningUser,
  screenshotWindow,
  seedStorage,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";

const folder = join(TMP, "saved-bytes");
const file = (name) => join(folder, name);
const ARTIFACTS = process.env.TAVIN_E2E_LOGS ?? TMP;

const FILES = {
  "marked.md": Buffer.from("\uFEFF# Title\r\n\r\nbody\r\n", "utf8"),
  "mixed.txt": Buffer.from("one\r\ntwo\nthree\r\nfour\rfive\n", "utf8"),
  "latin1.txt": Buffer.from([0x63, 0x61, 0x66, 0xe9, 0x20, 0x6e, 0x6f, 0x69, 0x72, 0x0a]),
  // U+FFFD itself, as UTF-8: a file like any other.
  "replacement.txt": Buffer.from("lost \uFFFD here\r\nna\u00efve\n", "utf8"),
};

const exists = (app, css) =>
  app.execute("return document.querySelector(arguments[0]) !== null;", css);

const activeTabName = (app) =>
  app.execute(`return document.querySelector(".tab-item.active")?.textContent ?? null;`);

async function openFromTree(app, name) {
  const css = `.file-tree-item[data-path="${file(name)}"]`;
  await waitFor(() => exists(app, css), { what: `the tree row of ${name}` });
  await app.execute(
    `document.querySelector(arguments[0]).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
    css,
  );
  await waitFor(async () => (await activeTabName(app)) === name, { what: `the tab of ${name}` });
}

const editorFocused = (app) =>
  app.execute(
    `const editor = document.activeElement?.closest(".monaco-editor");
     return editor != null && editor.offsetHeight > 0;`,
  );

async function edit(app, name, ...steps) {
  await openFromTree(app, name);
  keys("ctrl+e");
  await waitFor(() => editorFocused(app), { timeoutMs: 30000, what: "the code editor" });
  for (const step of steps) step();
  const before = readFileSync(file(name));
  keys("ctrl+s");
  await waitFor(() => !readFileSync(file(name)).equals(before), { what: `${name} saved` });
  keys("Escape");
  return readFileSync(file(name));
}

describe("saving from the code editor keeps the bytes nobody typed", () => {
  let app;
  before(async () => {
    mkdirSync(folder, { recursive: true });
    for (const [name, bytes] of Object.entries(FILES)) writeFileSync(file(name), bytes);
    app = await startApp();
    await seedStorage(app, returningUser(folder));
    await waitFor(() => exists(app, ".main-layout"), { what: "the main layout" });
    await focusWindow();
  });
  after(async () => {
    await app?.delete();
  });

  test("one character typed into a file with a byte-order mark keeps the mark", async () => {
    const saved = await edit(app, "marked.md", () => typeText("X"));
    assert.deepEqual(saved, Buffer.from("\uFEFFX# Title\r\n\r\nbody\r\n", "utf8"));
  });

  test("one character typed into a file of mixed line ends keeps every line end", async () => {
    const saved = await edit(
      app,
      "mixed.txt",
      () => keys("Down", "End"),
      () => typeText("!"),
    );
    assert.equal(saved.toString("utf8"), "one\r\ntwo!\nthree\r\nfour\rfive\n");
  });

  test("a UTF-8 file that holds U+FFFD is edited as any other, and saved with only the key typed", async () => {
    await openFromTree(app, "replacement.txt");
    assert.equal(await exists(app, ".content-notice-strip"), false);
    const saved = await edit(app, "replacement.txt", () => typeText("X"));
    assert.deepEqual(saved, Buffer.from("Xlost \uFFFD here\r\nna\u00efve\n", "utf8"));
  });

  test("a file that is not UTF-8 opens read-only with a notice, and Ctrl+E neither edits nor marks it", async () => {
    await openFromTree(app, "latin1.txt");
    await waitFor(() => exists(app, ".content-notice-strip"), { what: "the notice" });
    assert.match(
      await app.execute(`return document.querySelector(".content-notice-strip").textContent;`),
      /not valid UTF-8/,
    );
    keys("ctrl+e");
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await exists(app, ".monaco-editor"), false);
    assert.equal(await exists(app, ".tab-edit.text-\\[var\\(--theme-accent-text\\)\\]"), false);
    mkdirSync(ARTIFACTS, { recursive: true });
    screenshotWindow(join(ARTIFACTS, "saved-bytes-not-utf8.png"));
    keys("ctrl+s");
    await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(readFileSync(file("latin1.txt")), FILES["latin1.txt"]);
  });
});
