import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import { invoke, startApp } from "./lib/harness.mjs";

describe("native dialogs in automated runs", () => {
  let app;
  before(async () => {
    writeFileSync(
      process.env.TAVIN_DIALOG_ANSWERS,
      ['"/projects/docs"', "true", "null", "false", '["/a.md","/b.md"]'].join("\n") + "\n",
    );
    app = await startApp();
  });
  after(async () => {
    await app?.delete();
    writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "");
  });

  test("take their answers from the answers file, in order", async () => {
    assert.deepEqual(await invoke(app, "plugin:dialog|open", { options: { directory: true } }), {
      ok: "/projects/docs",
    });
    // The page's confirm is the native one, answered asynchronously.
    const confirmed = await app.executeAsync(
      `const done = arguments[0]; Promise.resolve(window.confirm("Leave?")).then(done);`,
    );
    assert.equal(confirmed, true);
    // alert shows a message dialog and returns at once.
    assert.equal(await app.execute(`return window.alert("Hello") ?? null;`), null);
    assert.deepEqual(await invoke(app, "plugin:dialog|ask", { message: "Sure?" }), { ok: false });
    assert.deepEqual(await invoke(app, "plugin:dialog|open", { options: { multiple: true } }), {
      ok: ["/a.md", "/b.md"],
    });
    // Past the last answer a dialog is cancelled.
    assert.deepEqual(await invoke(app, "plugin:dialog|save", { options: {} }), {
      ok: null,
    });
  });
});
