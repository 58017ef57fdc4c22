// Typing at once after starting edit mode on a fresh start, while the code editor is still being
// loaded for the first time: every key must end up in the document, in order.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { TMP, returningUser, seedStorage, startApp, waitFor } from "./lib/harness.mjs";
import { doubleClick, exists, find, tab, treeRow } from "./lib/interact.mjs";
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";
import { clickAt } from "./lib/pointer.mjs";

const folder = join(TMP, "early-typing");
const draft = join(folder, "draft.md");
const pencil = join(folder, "pencil.md");
const ORIGINAL = "# Draft\n\nbody\n";

const EDITOR = "//div[contains(@class,'monaco-editor')]";

/** Waits for the code editor to take the keyboard focus, which no click gave it. */
const editorFocused = (app) =>
  waitFor(() => app.execute(`return document.activeElement?.closest(".monaco-editor") != null;`), {
    timeoutMs: 30000,
    what: "the code editor with the keyboard focus",
  });

/** Ctrl+S, then the file's bytes once the save has changed it. */
async function saveAndRead(path) {
  keys("ctrl+s");
  await waitFor(() => readFileSync(path).length !== Buffer.byteLength(ORIGINAL), {
    what: `${path} saved`,
  });
  return readFileSync(path);
}

describe("keys typed while the editor loads", () => {
  let app;
  before(async () => {
    mkdirSync(folder, { recursive: true });
    writeFileSync(draft, ORIGINAL);
    writeFileSync(pencil, ORIGINAL);
    app = await startApp();
    await seedStorage(app, returningUser(folder));
    await doubleClick(app, treeRow("draft.md"));
    await find(app, tab("draft.md"), "the tab of draft.md");
    await focusWindow();
  });
  after(async () => {
    await app?.delete();
  });

  test("Ctrl+E then typing at once: the saved file holds exactly what was typed", async (t) => {
    // The first edit of this page: the editor's code is not loaded yet.
    assert.equal(await exists(app, EDITOR), false);
    keys("ctrl+e");
    typeText("Fast");
    keys("Return", "Tab");
    typeText("go");
    keys("BackSpace");
    typeText("o!");
    const loadedWhileTyping = await exists(app, EDITOR);
    t.diagnostic(`editor already shown when the typing ended: ${loadedWhileTyping}`);

    await editorFocused(app);
    // Typed after the editor is there, so it must come after the early keys.
    typeText(" end");
    assert.deepEqual(await saveAndRead(draft), Buffer.from("Fast\n    go! end# Draft\n\nbody\n"));
  });

  test("a click on the pencil then typing at once: Space and Enter go to the text, not the button", async (t) => {
    // A new page, so the editor's code is to be loaded again.
    await seedStorage(app, returningUser(folder));
    await doubleClick(app, treeRow("pencil.md"));
    await find(app, tab("pencil.md"), "the tab of pencil.md");
    await clickAt(app, ".tab-edit");
    typeText("a b");
    keys("Return");
    typeText("c");
    t.diagnostic(`editor already shown when the typing ended: ${await exists(app, EDITOR)}`);
    await editorFocused(app);
    assert.deepEqual(await saveAndRead(pencil), Buffer.from("a b\nc# Draft\n\nbody\n"));
  });
});
