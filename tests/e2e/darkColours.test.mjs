// Colours as a person sees them in a dark bundle: a screenshot of the real window, read pixel by
// pixel, for the JSON tree's keys and values, the title bar's window glyphs and the viewers' grey
// and link-coloured texts.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  returningUser,
  screenshotWindow,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import { click, find, treeRow } from "./lib/interact.mjs";

function luminance([r, g, b]) {
  const f = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
  return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
}
const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};

/** The pixels of a rectangle of the screenshot, through ImageMagick's text format. */
function pixels(png, { x, y, width, height }) {
  const geometry = `${Math.round(width)}x${Math.round(height)}+${Math.round(x)}+${Math.round(y)}`;
  const text = execFileSync("convert", [png, "-crop", geometry, "+repage", "txt:-"], {
    encoding: "utf8",
    maxBuffer: 1 << 26,
  });
  const out = [];
  for (const line of text.split("\n")) {
    const m = /^(\d+),(\d+):\s*\((\d+(?:\.\d+)?),(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)/.exec(line);
    if (m) out.push({ x: +m[1], y: +m[2], rgb: [+m[3], +m[4], +m[5]].map(Math.round) });
  }
  return out;
}

/** The commonest colour is the background; the ink is what differs from it most. */
function inkOf(area) {
  const counts = new Map();
  for (const p of area) counts.set(p.rgb.join(), (counts.get(p.rgb.join()) ?? 0) + 1);
  const background = [...counts.entries()]
    .sort((a, b) => b[1] - a[1])[0][0]
    .split(",")
    .map(Number);
  let best = 0;
  for (const p of area) best = Math.max(best, contrast(p.rgb, background));
  const inked = area.filter((p) => contrast(p.rgb, background) > 1.5);
  const xs = inked.map((p) => p.x);
  return { contrast: best, width: inked.length ? Math.max(...xs) - Math.min(...xs) + 1 : 0 };
}

describe("a dark bundle", () => {
  let app;
  // The value of each tree row: the one span with a colour of its own.
  const valueRects = () =>
    app.execute(
      `return [...document.querySelectorAll(".data-tree-row")].map((row) => {
         const span = [...row.querySelectorAll("span")].find((s) => s.style.color);
         const r = span.getBoundingClientRect();
         return { text: span.textContent, x: r.x, y: r.y, width: r.width, height: r.height };
       });`,
    );
  const shot = join(TMP, "dark-colours.png");
  before(async () => {
    const root = join(TMP, "dark-colours");
    rmSync(root, { recursive: true, force: true });
    mkdirSync(root, { recursive: true });
    writeFileSync(join(root, "data.json"), '{"count": 42, "name": "Ada Lovelace", "ok": true}\n');
    writeFileSync(join(root, "code.py"), "def f():\n    return 1\n");
    writeFileSync(
      join(root, "change.patch"),
      "--- a/x\n+++ b/x\n@@ -1,2 +1,2 @@\n same\n-old\n+new\n",
    );
    writeFileSync(
      join(root, "app.properties"),
      "server.port=8080\nserver.url=https://example.com/a\n",
    );
    writeFileSync(
      join(root, "api.yaml"),
      'openapi: "3.0.0"\ninfo: { title: Pets, version: "1" }\npaths:\n' +
        "  /pets:\n    get: { summary: List all pets, responses: { '200': { description: ok } } }\n",
    );
    app = await startApp();
    const seed = returningUser(root);
    seed["tavin-settings"] = settingsRecord({
      ...seed["tavin-settings"].state,
      themeMode: "dark",
      selectedThemeDark: "vscode-dark",
    });
    await seedStorage(app, seed);
    await click(app, treeRow("data.json"));
    await find(app, "//div[contains(@class,'data-tree-row')]", "the JSON tree");
    // A screenshot may come before the first paint of the tree: take it again until it shows.
    await waitFor(
      async () => {
        screenshotWindow(shot);
        const [first] = await valueRects();
        return inkOf(pixels(shot, first)).contrast > 1.5;
      },
      { what: "the tree in a screenshot" },
    );
  });
  after(async () => {
    await app?.delete();
  });

  test("draws the JSON tree's values readable on its background", async () => {
    assert.equal(
      await app.execute("return document.documentElement.classList.contains('dark');"),
      true,
    );
    const rects = await valueRects();
    assert.deepEqual(
      rects.map((r) => r.text),
      ["42", '"Ada Lovelace"', "true"],
    );
    for (const rect of rects) {
      const ink = inkOf(pixels(shot, rect));
      assert.ok(ink.contrast >= 4.5, `${rect.text} reads at ${ink.contrast.toFixed(2)}:1`);
    }
  });

  test("draws the JSON tree's keys, in the accent's hue, readable on its background", async () => {
    const keys = await app.execute(
      `return [...document.querySelectorAll(".data-tree-row")].map((row) => {
         const span = row.querySelector('[class*="--theme-accent-text"]');
         const r = span.getBoundingClientRect();
         return { text: span.textContent, x: r.x, y: r.y, width: r.width, height: r.height };
       });`,
    );
    assert.deepEqual(
      keys.map((k) => k.text.replace(/:\s*$/, "")),
      ["count", "name", "ok"],
    );
    for (const key of keys) {
      const ink = inkOf(pixels(shot, key));
      // The bundle's accent itself, #007acc on #1e1e1e, reads at 3.7:1.
      assert.ok(ink.contrast >= 4.5, `${key.text} reads at ${ink.contrast.toFixed(2)}:1`);
    }
  });

  test("draws the viewers' grey texts and links readable on their backgrounds", async () => {
    const at = (xpath) =>
      app.execute(
        `const el = document.evaluate(arguments[0], document, null,
           XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
         if (!el) return null;
         const r = el.getBoundingClientRect();
         return { x: r.x, y: r.y, width: r.width, height: r.height };`,
        xpath,
      );
    const texts = [
      ["code.py", "//div[contains(@class,'code-gutter')]", "the line numbers"],
      ["change.patch", "//tr[contains(@class,'patch-hunk-header')]/td", "the hunk header"],
      ["app.properties", "//td/span[.='server.']", "the key's prefix"],
      ["app.properties", "//span[.='8080']", "a number"],
      ["app.properties", "//span[.='https://example.com/a']", "an address"],
      ["app.properties", "//span[contains(@class,'viewer-header-counts')]", "the counts"],
      ["api.yaml", "//span[.='List all pets']", "an endpoint's summary"],
    ];
    for (const [file, xpath, what] of texts) {
      await click(app, treeRow(file));
      await waitFor(() => at(xpath), { what });
      const shot = join(TMP, "dark-greys.png");
      let ink;
      await waitFor(
        async () => {
          screenshotWindow(shot);
          ink = inkOf(pixels(shot, await at(xpath)));
          return ink.contrast > 1.5;
        },
        { what: `${what} in a screenshot` },
      );
      // VS Code Dark's muted grey read at 3.1:1, its info blue at 3.7:1.
      assert.ok(ink.contrast >= 4.5, `${what} reads at ${ink.contrast.toFixed(2)}:1`);
    }
  });

  test("draws the title bar's window glyphs as large and clear as its title", async () => {
    const buttons = await app.execute(
      `return [...document.querySelectorAll(".titlebar-btn")].map((b) => {
         const r = b.getBoundingClientRect();
         return { label: b.getAttribute("aria-label"), x: r.x, y: r.y, width: r.width, height: r.height };
       });`,
    );
    assert.equal(buttons.length, 4);
    for (const button of buttons) {
      assert.equal(Math.round(button.width), 46, `${button.label} keeps its hit area`);
      const ink = inkOf(pixels(shot, button));
      // The old glyphs drew 5 to 6 px wide.
      assert.ok(ink.width >= 8, `${button.label} glyph is ${ink.width} px wide`);
      assert.ok(ink.contrast >= 4.5, `${button.label} glyph reads at ${ink.contrast.toFixed(2)}:1`);
    }
  });
});
