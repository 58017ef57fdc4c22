// Screens as a person sees them in the real program, with real pointer events on the suite's own
// display: readable form controls in a dark theme, in-document jumps that move only the document,
// viewers that scroll to their end, a damaged book's error view and the title bar's double click.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { makeZip } from "../../tools/fixtures/documents.mjs";
import {
  TMP,
  invoke,
  seedStorage,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
  waitForExit,
  waitForSteady,
} from "./lib/harness.mjs";
import { click, find, treeRow } from "./lib/interact.mjs";
import { pointAt, rectOf, shownWindow } from "./lib/pointer.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const xdotool = (...args) => execFileSync("xdotool", args.map(String), { timeout: 10000 });

const dark = (extra = {}) =>
  settingsRecord({ themeMode: "dark", telemetryEnabled: false, ...extra });

async function startWith(entries) {
  const app = await startApp();
  await app.execute("localStorage.clear();");
  await seedStorage(app, entries);
  return app;
}

function luminance([r, g, b]) {
  const lin = (c) => {
    c /= 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

/**
 * The contrast of a control's text on its field, read from the screen: the field is the colour
 * most pixels inside the control have; the text is the pixel that stands out most against it.
 * The right end (the arrow) and the border are left out.
 */
async function screenContrast(app, selector) {
  const win = await shownWindow();
  const r = await rectOf(app, selector);
  const box = {
    x: Math.round(win.x + r.left + 3),
    y: Math.round(win.y + r.top + 3),
    w: Math.round(r.width - 3 - 32),
    h: Math.round(r.height - 6),
  };
  const shot = join(TMP, "screen.png");
  execFileSync("import", ["-window", "root", shot], { timeout: 10000 });
  const raw = execFileSync(
    "convert",
    [shot, "-crop", `${box.w}x${box.h}+${box.x}+${box.y}`, "+repage", "rgb:-"],
    { timeout: 10000, maxBuffer: 1 << 24 },
  );
  if (process.env.TAVIN_E2E_LOGS) {
    mkdirSync(process.env.TAVIN_E2E_LOGS, { recursive: true });
    copyFileSync(
      shot,
      join(process.env.TAVIN_E2E_LOGS, `screens-${selector.replace(/\W+/g, "_")}.png`),
    );
  }
  const counts = new Map();
  const pixels = [];
  for (let i = 0; i + 2 < raw.length; i += 3) {
    const p = [raw[i], raw[i + 1], raw[i + 2]];
    pixels.push(p);
    const key = p.join(",");
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const field = [...counts.entries()]
    .sort((a, b) => b[1] - a[1])[0][0]
    .split(",")
    .map(Number);
  const text = Math.max(...pixels.map((p) => contrast(p, field)));
  return { field, text };
}

/** Waits until the window has painted the control; its text must then read at 4.5:1. */
async function readable(app, selector) {
  await shownWindow();
  xdotool("mousemove", 0, 0); // no tooltip over the screen
  let last;
  await waitFor(
    async () => {
      last = await screenContrast(app, selector);
      // A dark field: drawn from the dark theme, not the web view's own light control.
      return luminance(last.field) < 0.1 && last.text >= 4.5;
    },
    { timeoutMs: 10000, intervalMs: 500, what: `${selector} readable` },
  ).catch(() => assert.fail(`${selector}: ${JSON.stringify(last)}`));
}

describe("form controls in a dark theme", () => {
  test("the welcome screen's language select and a settings select read at 4.5:1 or more", async () => {
    let app = await startWith({
      "tavin-settings": dark({ onboardingCompleted: false }),
    });
    try {
      await waitFor(() => rectOf(app, '[data-testid="welcome-screen"] select'), {
        what: "the language select",
      });
      await readable(app, '[data-testid="welcome-screen"] select');
    } finally {
      await app.delete();
    }

    await waitForExit();
    const folder = join(TMP, "settings-folder");
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, "a.md"), "# A\n");
    app = await startWith({
      "tavin-settings": dark({ onboardingCompleted: true }),
      "tavin-storage": { state: { selectedFolder: folder }, version: 0 },
    });
    try {
      await find(app, treeRow("a.md"), "the folder's tree");
      await app.execute(
        `window.dispatchEvent(new KeyboardEvent("keydown", { key: ",", code: "Comma", ctrlKey: true, bubbles: true, cancelable: true }));`,
      );
      await waitFor(() => rectOf(app, ".settings-content select"), {
        what: "a settings select",
      });
      await readable(app, ".settings-content select");
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});

describe("documents in the window", () => {
  const folder = join(TMP, "screens");
  let app;

  before(async () => {
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    const filler = (n) =>
      Array.from({ length: n }, (_, i) => `Paragraph ${i} of filler text.`).join("\n\n");
    writeFileSync(
      join(folder, "guide.md"),
      `# Guide\n\nSee the note[^1].\n\n${filler(40)}\n\n## Middle\n\n${filler(40)}\n\n## Last part\n\nEnd.\n\n${filler(20)}\n\n[^1]: The note at the very end.\n`,
    );
    const cells = Array.from({ length: 60 }, (_, i) => ({
      cell_type: "markdown",
      metadata: {},
      source: [`Cell number ${i}\n\n${"More text. ".repeat(20)}`],
    }));
    writeFileSync(
      join(folder, "tall.ipynb"),
      JSON.stringify({ cells, metadata: {}, nbformat: 4, nbformat_minor: 5 }),
    );
    writeFileSync(join(folder, "not-a-zip.epub"), "this is not a book at all");
    writeFileSync(
      join(folder, "no-container.epub"),
      makeZip([["mimetype", "application/epub+zip"]]),
    );
    app = await startWith({
      "tavin-settings": dark({ onboardingCompleted: true }),
      "tavin-storage": { state: { selectedFolder: folder }, version: 0 },
    });
    await find(app, treeRow("guide.md"), "the folder's tree");
    await shownWindow();
  });
  after(async () => {
    await app?.execute("localStorage.clear();").catch(() => {});
    await app?.delete();
  });

  const rootScroll = () =>
    app.execute(
      `const root = document.getElementById("root");
       return [document.scrollingElement, document.body, root, root.firstElementChild]
         .map((el) => el.scrollTop + el.scrollLeft);`,
    );
  /** Whether the element lies inside the visible part of its document's scroll area. */
  const inView = (selector) =>
    app.execute(
      `const el = document.querySelector(arguments[0]);
       const area = el && el.closest(".themed-content, .overflow-auto");
       if (!area) return false;
       const r = el.getBoundingClientRect(), a = area.getBoundingClientRect();
       return r.top >= a.top - 2 && r.top < a.bottom;`,
      selector,
    );
  /** How far the element's scroll area is scrolled: steady once a jump or a wheel scroll ends. */
  const areaScroll = (selector) =>
    app.execute(
      `const area = document.querySelector(arguments[0])?.closest(".themed-content, .overflow-auto");
       return area ? area.scrollTop : null;`,
      selector,
    );

  test("a contents entry and a footnote mark move the document, never the window's root", async () => {
    await click(app, treeRow("guide.md"));
    await find(app, "//aside[contains(@class,'toc-sidebar')]//button[@title='Last part']");
    await waitFor(() => rectOf(app, "#last-part"), {
      what: "the rendered document",
    });
    await waitForSteady(
      () => Promise.all(["#last-part", ".toc-sidebar"].map((s) => rectOf(app, s))),
      { what: "the document's layout to settle" },
    );
    await pointAt(app, ".toc-sidebar button[title='Last part']");
    xdotool("click", 1);
    await waitFor(() => inView("#last-part"), { what: "the heading in view" });
    await waitForSteady(() => areaScroll("#last-part"), { what: "the jump to end" });
    assert.deepEqual(await rootScroll(), [0, 0, 0, 0]);
    assert.equal((await rectOf(app, '[data-testid="titlebar"]')).top, 0);

    await pointAt(app, ".toc-sidebar button[title='Guide']");
    xdotool("click", 1);
    await waitFor(() => inView("#guide"), { what: "the top again" });
    await waitForSteady(() => areaScroll("#guide"), { what: "the jump to end" });
    await pointAt(app, ".markdown-preview sup a");
    xdotool("click", 1);
    await waitFor(() => inView("#user-content-fn-1"), {
      what: "the footnote in view",
    });
    await waitForSteady(() => areaScroll("#user-content-fn-1"), { what: "the jump to end" });
    assert.deepEqual(await rootScroll(), [0, 0, 0, 0]);
    assert.equal((await rectOf(app, '[data-testid="titlebar"]')).top, 0);
  });

  test("a notebook taller than the window scrolls to its last cell with the wheel", async () => {
    await click(app, treeRow("tall.ipynb"));
    await waitFor(
      () =>
        app.execute("return document.querySelectorAll('.notebook-viewer .notebook-cell').length;"),
      { timeoutMs: 30000, what: "the notebook's cells" },
    );
    const last = ".notebook-viewer .notebook-cell:last-of-type";
    assert.equal(await inView(last), false);
    await pointAt(app, ".notebook-viewer .notebook-cell");
    for (let i = 0; i < 30 && !(await inView(last)); i++) {
      xdotool("click", "--repeat", 20, "--delay", 10, 5);
      await waitForSteady(() => areaScroll(last), { intervalMs: 50, what: "the wheel's scroll" });
    }
    assert.equal(await inView(last), true, "the last cell comes into view");
    assert.deepEqual(await rootScroll(), [0, 0, 0, 0]);
  });

  for (const name of ["not-a-zip.epub", "no-container.epub"]) {
    test(`a damaged book (${name}) ends in the error view within seconds`, async () => {
      await click(app, treeRow(name));
      const started = Date.now();
      await find(app, "//p[text()='Failed to load EPUB']", "the error view");
      assert.ok(Date.now() - started < 5000);
      await find(app, `//div[contains(@class,'epub-viewer')]//p[text()=${JSON.stringify(name)}]`);
      assert.equal(
        await app.execute("return document.body.textContent.includes('Loading book...');"),
        false,
      );
      // Nothing to turn to in a book that never opened.
      assert.deepEqual(
        await app.execute(
          "return [...document.querySelectorAll('.epub-bar button')].map((b) => [b.title, b.disabled]);",
        ),
        [
          ["Previous chapter", true],
          ["Next chapter", true],
        ],
      );
    });
  }
});

describe("viewers with documents taller than the window", () => {
  const n = 300;
  const lines = (f) => Array.from({ length: n }, (_, i) => f(i)).join("\n") + "\n";
  const files = {
    "tall.md": lines((i) => `Line ${i} of the text.\n`),
    "tall.txt": lines((i) => `line ${i}`),
    "tall.py": lines((i) => `x${i} = ${i}`),
    "tall.json": JSON.stringify(
      Object.fromEntries(
        lines((i) => `k${i}`)
          .trim()
          .split("\n")
          .map((k) => [k, 1]),
      ),
      null,
      2,
    ),
    "tall.yaml": lines((i) => `key${i}: ${i}`),
    "tall.toml": lines((i) => `key${i} = ${i}`),
    "tall.ini": "[s]\n" + lines((i) => `key${i}=${i}`),
    "tall.properties": lines((i) => `key${i}=${i}`),
    "tall.csv": "a,b\n" + lines((i) => `${i},${i}`),
    "tall.log": lines((i) => `2024-01-01 10:00:00 INFO message ${i}`),
    "tall.patch": "--- a/x\n+++ b/x\n@@ -1,1 +1,300 @@\n" + lines((i) => `+line ${i}`),
    "tall.srt": lines(
      (i) =>
        `${i + 1}\n00:00:${String(i % 60).padStart(2, "0")},000 --> 00:00:${String(i % 60).padStart(2, "0")},500\nText ${i}\n`,
    ),
    "tall.org": lines((i) => `* Heading ${i}\nText ${i}`),
    "tall.rst": lines((i) => `Paragraph ${i}.\n`),
    "tall.adoc": lines((i) => `Paragraph ${i}.\n`),
    "tall.tex": "\\begin{document}\n" + lines((i) => `Paragraph ${i}.\n`) + "\\end{document}\n",
    "tall.bib": lines((i) => `@book{k${i}, title = {T${i}}}`),
    ".gitignore": lines((i) => `dir${i}/`),
  };
  const folder = join(TMP, "tall-viewers");
  let app;
  before(async () => {
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    for (const [name, text] of Object.entries(files)) writeFileSync(join(folder, name), text);
    app = await startWith({
      "tavin-settings": dark({ onboardingCompleted: true }),
      "tavin-storage": { state: { selectedFolder: folder }, version: 0 },
    });
    await find(app, treeRow("tall.md"), "the folder's tree");
  });
  after(async () => {
    await app?.execute("localStorage.clear();").catch(() => {});
    await app?.delete();
  });

  test("each scrolls inside the panel", async () => {
    const unbounded = [];
    for (const name of Object.keys(files)) {
      await click(app, treeRow(name));
      // The viewer's own scroll area: an element inside the panel that scrolls down, whose
      // bottom stays inside the panel and the window.
      const area = await waitFor(
        () =>
          app.execute(
            `const panel = document.querySelector(".content-panel");
             if (!panel || !document.querySelector('.tab-item.active')?.textContent.includes(arguments[0])) return null;
             const p = panel.getBoundingClientRect();
             for (const el of panel.querySelectorAll("*")) {
               const o = getComputedStyle(el).overflowY;
               if ((o === "auto" || o === "scroll") && el.scrollHeight > el.clientHeight + 50) {
                 const r = el.getBoundingClientRect();
                 return { bottom: r.bottom, panel: p.bottom, window: innerHeight };
               }
             }
             return null;`,
            name,
          ),
        { timeoutMs: 20000, what: `${name}'s scroll area` },
      ).catch(() => null);
      if (!area || area.bottom > area.panel + 1 || area.bottom > area.window + 1)
        unbounded.push(`${name} ${JSON.stringify(area)}`);
    }
    assert.deepEqual(unbounded, []);
  });
});

describe("document sheets", () => {
  test("the Gothic sheet's web fonts come from the page itself", async () => {
    const folder = join(TMP, "gothic-folder");
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, "a.md"), "# Heading in Oswald\n\nBody in Source Sans.\n");
    const app = await startWith({
      "tavin-settings": settingsRecord({
        themeMode: "light",
        selectedThemeLight: "github-light",
        onboardingCompleted: true,
        telemetryEnabled: false,
        customizations: { bundleId: "github-light", documentTheme: "gothic" },
      }),
      "tavin-storage": storageRecord({ selectedFolder: folder }),
    });
    try {
      await click(app, treeRow("a.md"));
      await find(app, "//h1[text()='Heading in Oswald']");
      const loaded = await waitFor(
        async () => {
          const faces = await app.execute(
            `return [...document.fonts].filter((f) => f.status === "loaded")
               .map((f) => f.family.replace(/["']/g, ""));`,
          );
          return faces.includes("Oswald") && faces.includes("Source Sans 3") && faces;
        },
        { what: "the Gothic faces loaded" },
      );
      assert.ok(loaded.includes("Oswald"));
      const family = await app.execute(
        "return getComputedStyle(document.querySelector('.markdown-preview h1')).fontFamily;",
      );
      assert.match(family, /^"?Oswald/);
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});

describe("title bar", () => {
  test("a real double click maximizes and restores; a press and move drags", async () => {
    const app = await startWith({
      "tavin-settings": dark({ onboardingCompleted: true }),
    });
    try {
      await shownWindow();
      const maximized = async () => (await invoke(app, "plugin:window|is_maximized")).ok === true;
      // The window on the screen and the page's viewport, at rest after a change of state.
      const atRest = () =>
        waitForSteady(
          async () => {
            const { x, y, width, height } = await shownWindow();
            const page = await app.execute("return [window.innerWidth, window.innerHeight];");
            return [x, y, width, height, ...page];
          },
          { what: "the window at rest" },
        );
      // Time itself: a press within the double-click time (GTK's 400 ms) of the last click would
      // count as a third click, not the first of a new double click.
      let clickedAt = 0;
      const doubleClickTitleBar = async () => {
        await sleep(Math.max(0, clickedAt + 500 - Date.now()));
        await pointAt(app, '[data-testid="titlebar"]', { x: 200, y: 16 });
        xdotool("click", "--repeat", 2, "--delay", 80, 1);
        clickedAt = Date.now();
      };
      await waitFor(async () => !(await maximized()), {
        what: "a restored window",
      });
      await atRest();
      await doubleClickTitleBar();
      await waitFor(maximized, { what: "the window maximized" });
      await atRest();
      await doubleClickTitleBar();
      await waitFor(async () => !(await maximized()), {
        what: "the window restored",
      });
      await atRest();

      const from = await shownWindow();
      const at = await pointAt(app, '[data-testid="titlebar"]', {
        x: 200,
        y: 16,
      });
      xdotool("mousedown", 1);
      // The window manager takes the drag over once the page has asked for it: move on until the
      // window follows.
      let step = 0;
      await waitFor(
        async () => {
          step = Math.min(step + 1, 40);
          xdotool("mousemove", "--sync", at.x + step * 8, at.y + step * 4);
          const now = await shownWindow();
          return now.x !== from.x || now.y !== from.y;
        },
        { what: "the window moved" },
      );
      xdotool("mouseup", 1);
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});
