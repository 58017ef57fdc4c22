// The window at its smallest, 800 x 600, with real pointer input on the suite's own display: the
// edit toolbar keeps save and close in sight, the name filter's hint stays on one line, and a
// scroll bar beside a resize handle scrolls rather than resizes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  invoke,
  seedStorage,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
  waitForSteady,
} from "./lib/harness.mjs";
import { click, find, treeRow } from "./lib/interact.mjs";
import { clickAt, pointAt, rectOf, shownWindow } from "./lib/pointer.mjs";

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { timeout: 10000 });

describe("the window at 800 x 600", () => {
  const folder = join(TMP, "small-window");
  let app;
  const js = (script, ...args) => app.execute(script, ...args);
  const key = (init) =>
    js(
      `window.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...arguments[0] }));`,
      init,
    );

  before(async () => {
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    const parts = Array.from(
      { length: 12 },
      (_, i) =>
        `## Part ${i}\n\n${"A line of the part's text, long enough to wrap. ".repeat(12)}\n`,
    );
    writeFileSync(join(folder, "guide.md"), `# Guide\n\n${parts.join("\n")}`);
    // Enough files for the tree to scroll.
    for (let i = 0; i < 60; i++) writeFileSync(join(folder, `note-${i}.txt`), `${i}\n`);
    app = await startApp();
    await js("localStorage.clear();");
    await seedStorage(app, {
      "tavin-settings": settingsRecord({
        onboardingCompleted: true,
        telemetryEnabled: false,
        themeMode: "dark",
        tocVisible: true,
        tocPosition: "right",
      }),
      "tavin-storage": storageRecord({
        selectedFolder: folder,
        sidebarWidth: 280,
        sidebarCollapsed: false,
      }),
      "tavin-projects": null,
    });
    await find(app, treeRow("guide.md"), "the folder's tree");
    await shownWindow();
    await invoke(app, "set_window_bounds", {
      width: 800,
      height: 600,
      center: true,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    });
    await waitFor(
      async () => (await js("return [innerWidth, innerHeight];")).join() === "800,600",
      {
        what: "the window at 800 x 600",
      },
    );
  });
  after(async () => {
    await app?.execute("localStorage.clear();").catch(() => {});
    await app?.delete();
  });

  /** Presses the real pointer at (x, y) of the page, drags it down by `dy` and lets go. */
  async function dragDown(x, y, dy) {
    const win = await shownWindow();
    xdotool("mousemove", "--sync", Math.round(win.x + x), Math.round(win.y + y));
    xdotool("mousedown", 1);
    for (let step = 1; step <= 5; step++) {
      xdotool(
        "mousemove",
        "--sync",
        Math.round(win.x + x),
        Math.round(win.y + y + (dy * step) / 5),
      );
    }
    xdotool("mouseup", 1);
  }

  test("the file tree's scroll bar beside the sidebar's handle scrolls the tree and keeps the width", async () => {
    const handle = await rectOf(app, ".sidebar-handle");
    const tree = await rectOf(app, ".sidebar .overflow-y-auto");
    const scrolled = () =>
      js("return document.querySelector('.sidebar .overflow-y-auto').scrollTop;");
    assert.equal(await scrolled(), 0);
    // The bar is the 8 px against the handle's line; its thumb starts at the top.
    await dragDown(handle.left - 3, tree.top + 15, 120);
    await waitForSteady(scrolled);
    assert.ok((await scrolled()) > 0, "the tree scrolled");
    assert.equal(Math.round((await rectOf(app, ".sidebar-box")).width), 280);
  });

  test("the document's scroll bar beside the outline's handle scrolls the document and keeps the outline's width", async () => {
    await click(app, treeRow("guide.md"));
    await find(
      app,
      "//aside[contains(@class,'toc-sidebar')]//span[text()='Part 11']",
      "the outline",
    );
    const handle = await rectOf(app, ".resize-handle:not(.sidebar-handle)");
    const doc = await rectOf(app, ".themed-content");
    const outline = await rectOf(app, ".toc-sidebar");
    const scrolled = () => js("return document.querySelector('.themed-content').scrollTop;");
    assert.equal(await scrolled(), 0);
    await dragDown(handle.left - 3, doc.top + 15, 120);
    await waitForSteady(scrolled);
    assert.ok((await scrolled()) > 0, "the document scrolled");
    assert.equal((await rectOf(app, ".toc-sidebar")).width, outline.width);
  });

  test("the name filter's hint stays on one line and ends in an ellipsis", async () => {
    await clickAt(app, ".sidebar-filter-toggle");
    const hint = await waitFor(
      () =>
        js(`const hint = document.querySelector('.sidebar-filter-hint');
            if (!hint) return null;
            const s = getComputedStyle(hint), r = hint.getBoundingClientRect();
            const field = document.querySelector('.sidebar-filter-input').getBoundingClientRect();
            return { lines: Math.round(r.height / parseFloat(s.lineHeight)), cut: hint.scrollWidth > hint.clientWidth,
                     ellipsis: s.textOverflow, inside: r.top >= field.top && r.bottom <= field.bottom && r.right <= field.right };`),
      { what: "the filter's hint" },
    );
    assert.deepEqual(hint, { lines: 1, cut: true, ellipsis: "ellipsis", inside: true });
    await clickAt(app, ".sidebar-filter-close");
  });

  test("edit mode keeps save and close in the toolbar; the formatting buttons scroll instead", async () => {
    await click(app, treeRow("guide.md"));
    await find(app, "//div[contains(@class,'markdown-preview')]", "the document");
    await key({ key: "e", code: "KeyE", ctrlKey: true });
    await find(app, "//div[contains(@class,'editor-toolbar')]", "the edit toolbar");
    const boxes = await waitForSteady(() =>
      js(`const box = (s) => { const r = document.querySelector(s).getBoundingClientRect();
                               return [Math.round(r.left), Math.round(r.right)]; };
          const format = document.querySelector('.editor-toolbar-format');
          return { bar: box('.editor-toolbar'), save: box('.editor-save-btn'), exit: box('.editor-exit-btn'),
                   scrolls: format.scrollWidth > format.clientWidth };`),
    );
    assert.equal(boxes.scrolls, true, "the formatting gives way at this width");
    for (const name of ["save", "exit"]) {
      const [left, right] = boxes[name];
      assert.ok(
        left >= boxes.bar[0] && right <= boxes.bar[1] && right <= 800,
        `${name}: ${boxes[name]}`,
      );
    }
    // Reachable with the pointer: closing leaves edit mode.
    await pointAt(app, ".editor-exit-btn");
    xdotool("click", 1);
    await waitFor(async () => !(await js("return !!document.querySelector('.editor-toolbar');")), {
      what: "edit mode to end",
    });
  });
});
