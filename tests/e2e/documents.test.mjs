// PDF, EPUB and markup documents as a person reads them in the program.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { makeEpub, makePdf } from "../../tools/fixtures/documents.mjs";
import { TMP, returningUser, seedStorage, startApp, waitFor } from "./lib/harness.mjs";
import { click, exists, find, tab, treeRow } from "./lib/interact.mjs";

function makeProject() {
  const root = join(TMP, "documents");
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, "notes"), { recursive: true });
  writeFileSync(join(root, "three.pdf"), makePdf(3));
  writeFileSync(join(root, "book.epub"), makeEpub("Nested Book"));
  writeFileSync(
    join(root, "index.org"),
    "#+TITLE: Index\n* Links\nSee [[notes/other.org][the other notes]] and [[https://example.org][a site]].\n",
  );
  writeFileSync(join(root, "notes", "other.org"), "* Other notes\nHere.\n");
  return root;
}

async function openFolder(app, folder) {
  await seedStorage(app, returningUser(folder));
  await find(app, treeRow("three.pdf"), "the folder's tree");
}

describe("documents", () => {
  let app;
  // pdf.js and epub.js draw on animation frames, which a window not shown yet never gets.
  // pdf.js and epub.js draw on animation frames, which a window not shown yet never gets.
  let hiddenWindow = false;
  before(async () => {
    app = await startApp();
    await openFolder(app, makeProject());
    hiddenWindow = (await app.execute("return document.visibilityState;")) === "hidden";
  });
  after(async () => {
    await app?.delete();
  });

  test("a PDF shows its pages, turns them and zooms with Ctrl+wheel", async () => {
    await click(app, treeRow("three.pdf"));
    // The canvas is sized at once and shown once its page is drawn.
    const canvasWidth = () =>
      app.execute(
        "const c = document.querySelector('.pdf-viewer canvas'); return c && (arguments[0] || c.style.visibility !== 'hidden') ? c.width : 0;",
        hiddenWindow,
      );
    await find(app, "//span[normalize-space(.)='/ 3']", "the page count");
    await waitFor(canvasWidth, {
      timeoutMs: 20000,
      what: "the first page drawn",
    });
    const field = "//input[@type='number']";
    const fieldValue = () =>
      app.execute("return document.querySelector('.pdf-viewer input[type=number]').value;");
    assert.equal(await fieldValue(), "1");
    await click(app, "//button[@title='Next page']");
    await waitFor(async () => (await fieldValue()) === "2", { what: "page 2" });
    await app.execute(
      "window.dispatchEvent(new KeyboardEvent('keydown', { key: 'PageDown', cancelable: true }));",
    );
    await app.execute(
      "window.dispatchEvent(new KeyboardEvent('keydown', { key: 'PageDown', cancelable: true }));",
    );
    await waitFor(async () => (await fieldValue()) === "3", {
      what: "the last page",
    });
    assert.equal(await exists(app, field), true);

    const before = await canvasWidth();
    const prevented = await app.execute(
      `const e = new WheelEvent('wheel', { deltaY: -100, ctrlKey: true, bubbles: true, cancelable: true });
       document.querySelector('.pdf-scroll').dispatchEvent(e);
       return e.defaultPrevented;`,
    );
    assert.equal(prevented, true);
    await find(app, "//button[text()='110%']", "the zoom percentage");
    await waitFor(async () => (await canvasWidth()) > before, {
      what: "a larger page",
    });
  });

  test("an EPUB opens on its first chapter and moves with next and prev, its scripts never run", async (t) => {
    await click(app, treeRow("book.epub"));
    const bar = () => app.execute("return document.querySelector('.epub-bar')?.textContent ?? '';");
    await waitFor(async () => (await bar()).includes("Nested Book"), {
      timeoutMs: 20000,
      what: "the book's title",
    });
    if (hiddenWindow) {
      t.skip("the window cannot be shown yet, so the book is never laid out");
      return;
    }
    const frameText = () =>
      app.execute(
        "const f = document.querySelector('.epub-area iframe'); return f?.contentDocument?.body?.textContent ?? '';",
      );
    await waitFor(async () => (await frameText()).includes("The opening part."), {
      what: "the first chapter",
    });
    await waitFor(async () => (await bar()).includes("Part One"), {
      what: "the chapter label",
    });
    await click(app, "//button[@title='Next chapter']");
    await waitFor(async () => (await frameText()).includes("First chapter text."), {
      what: "the next chapter",
    });
    await waitFor(async () => (await bar()).includes("Chapter One"), {
      what: "its label",
    });
    // Once the chapter's document is complete, any script in it would have run.
    await waitFor(
      () =>
        app.execute(
          "return document.querySelector('.epub-area iframe')?.contentDocument?.readyState === 'complete';",
        ),
      { what: "the chapter's document to finish loading" },
    );
    assert.equal(await app.execute("return window.__bookScriptRan === true;"), false);
    const sandbox = await app.execute(
      "return document.querySelector('.epub-area iframe').getAttribute('sandbox');",
    );
    assert.equal(sandbox.includes("allow-scripts"), false, sandbox);
    await click(app, "//button[@title='Previous chapter']");
    await waitFor(async () => (await frameText()).includes("The opening part."), {
      what: "the first chapter again",
    });
  });

  test("an Org link to another file opens it in a tab and the window stays on the app", async () => {
    await click(app, treeRow("index.org"));
    await find(app, "//a[text()='the other notes']", "the rendered link");
    await click(app, "//a[text()='the other notes']");
    await find(app, tab("other.org"), "the linked file's tab");
    await find(app, "//h1[normalize-space()='Other notes']", "the linked file shown");
    const url = await app.execute("return location.href;");
    assert.match(url, /^tavin:\/\/localhost\//);
  });
});
