// Long documents that draw only what is near the view, as a person selects, copies and prints
// them: Ctrl+A and Ctrl+C take the whole text, printing prints all of it (of a long log too), and
// a file of one 5 MB line opens and scrolls without holding the window, as code, as plain text
// and as a log.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { minifiedBundle } from "../../bench/datafiles/files.mjs";
import { largeMarkdown } from "../../bench/markdown/document.mjs";
import { TMP, returningUser, seedStorage, startApp, waitFor } from "./lib/harness.mjs";
import { click, find, menuItem, treeRow } from "./lib/interact.mjs";
import { focusWindow, keys } from "./lib/keyboard.mjs";
import { clickAt, rightClickAt, wheelAt } from "./lib/pointer.mjs";

const codeLines = Array.from(
  { length: 3000 },
  (_, i) => `export const value${i} = compute(${i}, "line ${i} of the code file");`,
);
const CODE = codeLines.join("\n").padEnd(200 * 1024, " ") + "\n";
const TEXT = Array.from(
  { length: 3700 },
  (_, i) => `Line ${i}: the quick brown fox jumps over the lazy dog, again and again and again.`,
).join("\n");
const MARKDOWN = largeMarkdown(1024 * 1024);
const RELEASES = MARKDOWN.match(/^## Release /gm).length;
const BUNDLE = minifiedBundle(5 * 1024 * 1024);
// Another one-line text, so that its copy differs from the bundle's.
const ONE_LINE = `plain ${BUNDLE}`;
// A table wider and longer than the grid draws: every cell names its row and column.
const TABLE = Array.from({ length: 500 }, (_, r) =>
  Array.from({ length: 30 }, (_, c) => `r${r}c${c}`).join(","),
).join("\n");

const LOG = Array.from(
  { length: 20000 },
  (_, i) => `2026-03-01T12:00:00Z ${i % 7 ? "INFO " : "ERROR"} log line ${i} of the file`,
).join("\n");

// Each view with the area it draws in, and what the whole of it holds, copied or printed.
const count = (text, pattern) => text.match(pattern)?.length ?? 0;
const DOCUMENTS = [
  {
    name: "big.ts",
    text: CODE,
    area: ".code-body",
    view: ".code-frame",
    holdsAll: (text) => assert.equal(count(text, /export const value\d+ = /g), 3000),
  },
  {
    name: "big.txt",
    text: TEXT,
    area: ".plain-text-view",
    view: ".themed-content",
    holdsAll: (text) => assert.equal(count(text, /^Line \d+: /gm), 3700),
  },
  {
    name: "big.csv",
    text: TABLE,
    area: ".csv-table",
    view: ".csv-table",
    // The last column of every row and every column of the last row, copied as the file or
    // printed as the grid.
    holdsAll: (text) => {
      assert.equal(count(text, /\br\d+c29\b/g), 500);
      assert.equal(count(text, /\br499c\d+\b/g), 30);
    },
  },
  {
    name: "big.md",
    text: MARKDOWN,
    area: ".markdown-preview",
    view: ".themed-content",
    holdsAll: (text) => {
      assert.equal(count(text, /^Release \d+$/gm), RELEASES);
      assert.equal(count(text, /counts the words of the input/g), RELEASES);
      assert.ok(text.trimEnd().slice(-100).includes("Generated for the benchmark."));
      assert.ok(!text.includes("```"), "the rendered text, not the source");
    },
    // Copied at its first screen, while the rest is still being made: the pieces not made yet
    // come as written, and none is left out, in the order of the text.
    holdsAllEarly: (text) => {
      const numbers = [...text.matchAll(/^(?:## )?Release (\d+)$/gm)].map((m) => Number(m[1]));
      assert.deepEqual(numbers, [...Array(RELEASES).keys()]);
      assert.ok(text.trimEnd().endsWith("Generated for the benchmark."));
    },
  },
  {
    name: "big.log",
    text: LOG,
    area: ".log-lines",
    view: ".log-lines",
    // Every line once, in order.
    holdsAll: (text) => {
      const numbers = [...text.matchAll(/ log line (\d+) of the file$/gm)].map((m) => Number(m[1]));
      assert.deepEqual(numbers, [...Array(20000).keys()]);
    },
  },
];

function makeProject() {
  const root = join(TMP, "whole-document");
  rmSync(root, { recursive: true, force: true });
  mkdirSync(root, { recursive: true });
  for (const { name, text } of DOCUMENTS) writeFileSync(join(root, name), text);
  writeFileSync(join(root, "bundle.min.js"), BUNDLE);
  writeFileSync(join(root, "one-line.txt"), ONE_LINE);
  writeFileSync(join(root, "bundle.log"), BUNDLE);
  return root;
}

// The clipboard's text; null while nothing holds it.
function clipboard() {
  try {
    return execFileSync("xclip", ["-o", "-selection", "clipboard"], {
      maxBuffer: 64 * 1024 * 1024,
      timeout: 10000,
      stdio: ["ignore", "pipe", "ignore"],
    }).toString();
  } catch {
    return null;
  }
}

// Copies what Ctrl+A selects in the view, with real keys; the clipboard's text once it changed.
async function selectAllAndCopy(app, view) {
  const before = clipboard();
  await clickAt(app, view, { x: 200, y: 60 });
  keys("ctrl+a", "ctrl+c");
  return waitFor(
    () => {
      const text = clipboard();
      return text !== before && text;
    },
    { timeoutMs: 20000, what: "the copy on the clipboard" },
  );
}

/** Opens the file and waits until its view is shown, all of it made unless `early`. */
async function open(app, name, area, { early = false } = {}) {
  await click(app, treeRow(name));
  await waitFor(
    () =>
      app.execute(
        `const a = document.querySelector(arguments[0]);
         const p = document.querySelector('.markdown-preview');
         return !!a && (arguments[1] ? !!p?.querySelector('h1') : !p?.hasAttribute('aria-busy'));`,
        area,
        early,
      ),
    { timeoutMs: 60000, what: `${name} shown` },
  );
}

describe("a long document drawn near its view", () => {
  let app;
  before(async () => {
    app = await startApp();
    await seedStorage(app, returningUser(makeProject()));
    await find(app, treeRow("big.ts"), "the folder's tree");
    await focusWindow();
  });
  after(async () => {
    await app?.delete();
  });

  for (const { name, text, area, view, holdsAll, holdsAllEarly } of DOCUMENTS) {
    test(`${name}: Ctrl+A and Ctrl+C copy all of it, and printing prints all of it`, async () => {
      if (holdsAllEarly) {
        await open(app, name, area, { early: true });
        holdsAllEarly(await selectAllAndCopy(app, view));
      }
      await open(app, name, area);
      const copied = await selectAllAndCopy(app, view);
      holdsAll(copied);
      if (name !== "big.md") assert.equal(copied, text);
      else assert.match(copied, /^Changelog\n\nEvery release, newest first\./);

      // Scrolled far down, the rows drawn there show as selected too.
      await wheelAt(app, view, 60, { x: 200, y: 60 });
      await waitFor(
        () =>
          app.execute(
            `const view = document.querySelector(arguments[0]);
             if (view.scrollTop < 1000) return false;
             const r = view.getBoundingClientRect();
             const here = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
             return !!here && document.getSelection().containsNode(here, true);`,
            view,
          ),
        { what: "the rows in view after scrolling, selected" },
      );

      // The page prints through the print call: what the print area holds then is printed.
      await app.execute(
        `window.__printed = null;
         window.print = () => {
           const area = document.getElementById('tavin-print-content');
           // The page's print rules laid out on the screen: the area runs its whole height in
           // the page, clipped by no box around it, so the paper gets every page of it.
           const rules = [...document.styleSheets]
             .flatMap((sheet) => [...sheet.cssRules])
             .filter((rule) => rule instanceof CSSMediaRule && rule.media.mediaText === "print")
             .flatMap((rule) => [...rule.cssRules].map((inner) => inner.cssText));
           const paper = document.createElement("style");
           paper.textContent = rules.join("\\n");
           document.head.append(paper);
           // Laid out afresh, as the paper is, not restyled from the window's layout: measured
           // straight after the sheet was added, one run gave the window's own height.
           const root = document.documentElement;
           const display = root.style.display;
           root.style.display = "none";
           void root.offsetHeight;
           root.style.display = display;
           const laidOut = {
             area: area.getBoundingClientRect().height,
             page: root.scrollHeight,
             screen: window.innerHeight,
             rules: rules.length,
           };
           paper.remove();
           window.__printed = { text: area.innerText, laidOut };
         };`,
      );
      await rightClickAt(app, view, { x: 200, y: 60 });
      await find(app, menuItem("Print"), "the viewer menu");
      await clickAt(app, ".context-menu-item:last-child");
      const printed = await waitFor(() => app.execute("return window.__printed;"), {
        what: "the print call",
      });
      holdsAll(printed.text);
      const { area: height, page, screen, rules } = printed.laidOut;
      assert.ok(
        height > 20 * screen && page >= height - 1,
        `printed area ${height}, page ${page}, print rules ${rules}`,
      );
      // Back on screen, only what is near the view is drawn again.
      const drawn = await app.execute(
        "return document.getElementById('tavin-print-content').innerText.length;",
      );
      assert.ok(
        drawn < printed.text.length / 3,
        `drawn after printing: ${drawn} of ${printed.text.length}`,
      );
    });
  }

  test("a file of one 5 MB line opens in rows of bounded length, scrolls to its end and copies whole", async () => {
    await click(app, treeRow("bundle.min.js"));
    const rows = () =>
      app.execute(
        `return [...document.querySelectorAll('.code-body code > span[style*=height]')]
           .map((row) => row.textContent).filter(Boolean);`,
      );
    // The document shown before stays until this one has been read.
    await waitFor(async () => (await rows())[0]?.startsWith("function f0("), {
      what: "the first rows",
    });
    // The page answers while the line's colours are made.
    assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
    const first = await rows();
    assert.equal(first[0], BUNDLE.slice(0, first[0].length));
    assert.ok(Math.max(...first.map((r) => r.length)) <= 1000, "rows of at most 1,000 characters");
    assert.ok(first.join("").length < BUNDLE.length / 20, "only the rows near the view drawn");
    const gutter = await app.execute(
      "return [...document.querySelectorAll('[data-testid=code-gutter] > div')].slice(0, 3).map((n) => n.textContent);",
    );
    assert.deepEqual(gutter, ["1", "", ""]);

    // Down with the real wheel, then to the end (the scroll bar's thumb sits under the window's
    // resize border).
    await wheelAt(app, ".code-frame", 30, { x: 200, y: 60 });
    await waitFor(
      () => app.execute("return document.querySelector('.code-frame').scrollTop > 1000;"),
      { what: "the wheel's scroll" },
    );
    await app.execute(
      "const f = document.querySelector('.code-frame'); f.scrollTop = f.scrollHeight;",
    );
    await waitFor(
      async () => (await rows()).at(-1) === BUNDLE.slice(-(BUNDLE.length % 1000 || 1000)),
      { what: "the line's last row" },
    );
    await waitFor(
      () => app.execute("return !!document.querySelector('.code-body code.hljs .hljs-keyword');"),
      { timeoutMs: 120000, what: "the line's colours" },
    );
    assert.equal(await selectAllAndCopy(app, ".code-frame"), BUNDLE);
  });

  test("a text file of one 5 MB line opens in blocks of bounded length, scrolls and copies whole", async () => {
    await open(app, "one-line.txt", ".plain-text-view");
    // Laid out whole, the one line held the window for seconds.
    const blocks = await app.execute(
      "return [...document.querySelectorAll('.plain-text-view > span')].map((b) => b.textContent.length);",
    );
    assert.ok(blocks.length > 300, `${blocks.length} blocks`);
    assert.ok(Math.max(...blocks) <= 16384, "blocks of at most 16,384 characters");
    assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
    await wheelAt(app, ".themed-content", 30, { x: 200, y: 60 });
    await waitFor(
      () => app.execute("return document.querySelector('.themed-content').scrollTop > 1000;"),
      { what: "the wheel's scroll" },
    );
    assert.equal(await selectAllAndCopy(app, ".themed-content"), ONE_LINE);
  });

  test("a log of one 5 MB line opens in rows of bounded length and scrolls", async () => {
    await open(app, "bundle.log", ".log-line");
    const rows = () =>
      app.execute(
        "return [...document.querySelectorAll('.log-line')].map((r) => [r.children[0].textContent, r.children[1].textContent]);",
      );
    const first = await rows();
    assert.deepEqual(first[0], ["1", BUNDLE.slice(0, 1000)]);
    assert.ok(first.slice(1).every(([number, text]) => number === "" && text.length <= 1000));
    assert.equal(await app.executeAsync("setTimeout(() => arguments[0](true), 0);"), true);
    await wheelAt(app, ".log-lines", 30, { x: 200, y: 60 });
    await waitFor(
      () => app.execute("return document.querySelector('.log-lines').scrollTop > 1000;"),
      { what: "the wheel's scroll" },
    );
  });

  test("a long log copies whole, scrolled anywhere", async () => {
    await click(app, treeRow("big.log"));
    await waitFor(
      () =>
        app.execute(
          "return !!document.querySelector('.log-line')?.textContent.includes('log line 0 of');",
        ),
      { what: "big.log shown" },
    );
    await wheelAt(app, ".log-lines", 60, { x: 200, y: 60 });
    await waitFor(
      () => app.execute("return document.querySelector('.log-lines').scrollTop > 1000;"),
      { what: "the wheel's scroll" },
    );
    assert.equal(await selectAllAndCopy(app, ".log-lines"), LOG);
  });
});
