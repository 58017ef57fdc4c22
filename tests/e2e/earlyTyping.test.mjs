// Typing at once after starting edit mode on a fresh start, while the code editor is still being
// loaded for the first time: every key must end up in the document, in order.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { TMP, returningUser, seedStorage, startApp, waitFor } from "./lib/harness.mjs";
import { doubleClick, exists, find, tab, treeRow } from "./lib/interact.mjs";
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";

const folder = join(TMP, "early-typing");
const draft = join(folder, "draft.md");
const ORIGINAL = "# Draft\n\nbody\n";

describe("keys typed while the editor loads", () => {
  let app;
  before(async () => {
    mkdirSync(folder, { recursive: true });
    writeFileSync(draft, ORIGINAL);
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
    assert.equal(await exists(app, "//div[contains(@class,'monaco-editor')]"), false);
    keys("ctrl+e");
    typeText("Fast");
    keys("Return", "Tab");
    typeText("go");
    keys("BackSpace");
    typeText("o!");
    const loadedWhileTyping = await exists(app, "//div[contains(@class,'monaco-editor')]");
    t.diagnostic(`editor already shown when the typing ended: ${loadedWhileTyping}`);

    await waitFor(
      () => app.execute(`return document.activeElement?.closest(".monaco-editor") != null;`),
      { timeoutMs: 30000, what: "the code editor with the keyboard focus" },
    );
    // Typed after the editor is there, so it must come after the early keys.
    typeText(" end");
    keys("ctrl+s");
    const expected = Buffer.from("Fast\n    go! end# Draft\n\nbody\n");
    await waitFor(() => readFileSync(draft).length !== Buffer.byteLength(ORIGINAL), {
      what: "draft.md saved",
    });
    assert.deepEqual(readFileSync(draft), expected);
  });
});
