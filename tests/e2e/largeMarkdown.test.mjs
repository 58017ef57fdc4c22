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
import { parentOf, pssOf } from "../../bench/lib/processes.mjs";

const BYTES = 400 * 1024;
const TEXT = largeMarkdown(BYTES);
const SECTIONS = TEXT.match(/^## Release /gm).length;
const LAST = `Release ${SECTIONS - 1}`;

function makeProject(name, text) {
  const root = join(TMP, name);
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  writeFileSync(join(root, "CHANGELOG.md"), text);
  return root;
}

async function openProject(folder) {
  const app = await startApp();
  await seedStorage(app, {
    "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
    "tavin-storage": storageRecord({ selectedFolder: folder }),
  });
  await find(app, treeRow("CHANGELOG.md"), "the folder's tree");
  return app;
}

// Opens the document from the tree and waits for its first screen; timers still run while the
// pieces arrive: the page answers.
async function openDocument(app) {
  await click(app, treeRow("CHANGELOG.md"));
  await waitFor(() => app.execute("return !!document.querySelector('.markdown-preview h2');"), {
    timeoutMs: 30000,
    what: "the first screen",
  });
  assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
}

describe("a large Markdown document", () => {
  let app;
  before(async () => {
    app = await openProject(makeProject("large-markdown", TEXT));
  });
  after(async () => {
    await app?.delete();
  });

  test("shows its first screen at once and the rest as it is rendered", async () => {
    await openDocument(app);
    await waitFor(
      () =>
        app.execute(
          "const p = document.querySelector('.markdown-preview'); return !p.hasAttribute('aria-busy');",
        ),
      { timeoutMs: 120000, what: "the whole document" },
    );
    const ids = await app.execute(
      "return [...document.querySelectorAll('.markdown-preview h3')].map((h) => h.id);",
    );
    assert.deepEqual(ids.slice(0, 3), ["changes", "changes-1", "changes-2"]);
    // Code is highlighted as its piece is drawn, with the small document's highlighting.
    const highlighted = await app.execute(
      "return [...document.querySelectorAll('[data-drawn] pre code')].map((c) => c.classList.contains('hljs') && !!c.querySelector('span.hljs-keyword'));",
    );
    assert.ok(highlighted.length > 0 && highlighted.every(Boolean), `highlighted: ${highlighted}`);
    // Only the pieces near the view are drawn; the others stand as space.
    const pieces = await app.execute(
      "return [document.querySelectorAll('[data-piece]').length, document.querySelectorAll('[data-piece][data-drawn]').length];",
    );
    assert.ok(pieces[0] > 10 && pieces[1] <= 4, `pieces drawn: ${pieces}`);
  });

  test("a footnote reference reaches the notes at the end", async () => {
    await click(app, "//sup/a[@data-footnote-ref]");
    await waitFor(
      () =>
        app.execute(
          `const s = document.querySelector('section.footnotes');
           if (!s) return false;
           const r = s.getBoundingClientRect();
           return r.top < window.innerHeight && r.bottom > 0;`,
        ),
      { what: "the footnote in view" },
    );
  });

  test("the contents panel reaches a heading near the end, numbered across the document", async () => {
    await app.execute("document.querySelector('.themed-content').scrollTop = 0;");
    // The outline draws the entries in view: its last entry appears once it is scrolled to.
    await app.execute(
      "const toc = document.querySelector('aside.toc-sidebar'); toc.scrollTop = toc.scrollHeight;",
    );
    await click(
      app,
      `//aside[contains(@class,'toc-sidebar')]//button[@title=${JSON.stringify(LAST)}]`,
    );
    await waitFor(
      () =>
        app.execute(
          `const h = [...document.querySelectorAll('.markdown-preview h2')].find((e) => e.textContent === ${JSON.stringify(LAST)});
           if (!h) return false;
           const r = h.getBoundingClientRect();
           return r.top >= 0 && r.top < window.innerHeight;`,
        ),
      { what: "the last heading scrolled into view" },
    );
    const last = await app.execute(
      "const hs = document.querySelectorAll('.markdown-preview h3'); return hs[hs.length - 1].id;",
    );
    assert.equal(last, `changes-${SECTIONS - 1}`);
    const refs = await app.execute(
      "return document.querySelectorAll('.markdown-preview a[href=\"https://example.org/guide\"]').length;",
    );
    assert.ok(refs > 0, "references defined at the end resolve near it too");
  });
});

// Raw HTML may change where the document is cut, not what it costs: a tag opened at the top and
// never closed used to make the whole text one piece, rendered and drawn at once.
describe("a large Markdown document that opens a tag it never closes", () => {
  let app;
  const text = '<div align="center">\n\n' + largeMarkdown(2.4 * 1048576);
  before(async () => {
    app = await openProject(makeProject("unclosed-html", text));
  });
  after(async () => {
    await app?.delete();
  });

  test("opens, scrolls to its middle and end, and keeps its memory bounded", async () => {
    await openDocument(app);
    const count = await app.execute("return document.querySelectorAll('[data-piece]').length;");
    assert.ok(count > 20, `cut into ${count} pieces`);
    for (const at of [0.5, 1]) {
      await app.execute(
        `const area = document.querySelector('.themed-content');
         area.scrollTop = (area.scrollHeight - area.clientHeight) * arguments[0];`,
        at,
      );
      await waitFor(
        () =>
          app.execute(
            `return [...document.querySelectorAll('.markdown-preview h2')].some((h) => {
               const r = h.getBoundingClientRect();
               return r.bottom > 0 && r.top < window.innerHeight;
             });`,
          ),
        { timeoutMs: 60000, what: `a heading in view at ${at * 100} % of the document` },
      );
      assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
    }
    // The same text without the tag takes some 0.4 GB; drawn whole it took 2.4 to 3.6 GB.
    // The test runner's parent started the WebDriver server, and that the program.
    const pss = pssOf(process.env.TAVIN_BIN, parentOf(process.ppid));
    const pageMiB = (pss.parts.WebKitWebProces ?? 0) / 1024;
    assert.ok(pageMiB > 0 && pageMiB < 1200, `the page process at ${pageMiB.toFixed(0)} MiB`);
  });
});
