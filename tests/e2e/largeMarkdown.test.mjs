// A large Markdown document as a person reads it: the first screen comes while the rest is still
// being rendered, the window keeps answering, and headings, the contents panel and anchors work
// across the whole document.
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { largeMarkdown } from "../../bench/markdown/document.mjs";
import {
  TMP,
  seedStorage,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
} from "./lib/harness.mjs";
import { click, find, treeRow } from "./lib/interact.mjs";

const BYTES = 400 * 1024;

function makeProject() {
  const root = join(TMP, "large-markdown");
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  writeFileSync(join(root, "CHANGELOG.md"), largeMarkdown(BYTES));
  return root;
}

describe("a large Markdown document", () => {
  let app;
  before(async () => {
    app = await startApp();
    await seedStorage(app, {
      "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
      "tavin-storage": storageRecord({ selectedFolder: makeProject() }),
    });
    await find(app, treeRow("CHANGELOG.md"), "the folder's tree");
  });
  after(async () => {
    await app?.delete();
  });

  test("shows its first screen at once and the rest as it is rendered", async () => {
    await click(app, treeRow("CHANGELOG.md"));
    await waitFor(() => app.execute("return !!document.querySelector('.markdown-preview h2');"), {
      timeoutMs: 30000,
      what: "the first screen",
    });
    // Timers still run while the pieces arrive: the page answers.
    const answered = await app.executeAsync("setTimeout(() => arguments[0](true), 0);");
    assert.equal(answered, true);
    await waitFor(
      () =>
        app.execute(
          "const p = document.querySelector('.markdown-preview'); return !p.hasAttribute('aria-busy') && !!p.querySelector('section.footnotes');",
        ),
      { timeoutMs: 120000, what: "the whole document" },
    );
    const ids = await app.execute(
      "return [...document.querySelectorAll('.markdown-preview h3')].map((h) => h.id);",
    );
    // One "Changes" heading per section, numbered across the whole document.
    assert.ok(ids.length > 200);
    assert.deepEqual(ids.slice(0, 3).concat(ids.slice(-1)), [
      "changes",
      "changes-1",
      "changes-2",
      `changes-${ids.length - 1}`,
    ]);
    assert.equal(new Set(ids).size, ids.length);
    const refs = await app.execute(
      "return [...document.querySelectorAll('.markdown-preview a[href=\"https://example.org/guide\"]')].length;",
    );
    assert.ok(refs > 200, "references resolve in every piece");
  });

  test("the contents panel and anchors reach a heading near the end", async () => {
    const last = await app.execute(
      "const hs = document.querySelectorAll('.markdown-preview h2[id^=release]'); return hs[hs.length - 1].textContent;",
    );
    await click(
      app,
      `//aside[contains(@class,'toc-sidebar')]//button[@title=${JSON.stringify(last)}]`,
    );
    await waitFor(
      () =>
        app.execute(
          `const hs = document.querySelectorAll('.markdown-preview h2[id^=release]');
           const r = hs[hs.length - 1].getBoundingClientRect();
           return r.top >= 0 && r.top < window.innerHeight;`,
        ),
      { what: "the last heading scrolled into view" },
    );
    await click(app, "//sup/a[@data-footnote-ref]");
    await waitFor(
      () =>
        app.execute(
          `const r = document.querySelector('section.footnotes').getBoundingClientRect();
           return r.top < window.innerHeight && r.bottom > 0;`,
        ),
      { what: "the footnote in view" },
    );
  });
});
