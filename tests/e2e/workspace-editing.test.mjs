import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  seedStorage,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
} from "./lib/harness.mjs";

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const CONTROL = "\uE009";
const SHIFT = "\uE008";
const ENTER = "\uE007";

const folder = join(TMP, "workspace-editing");
const file = (name) => join(folder, name);

function writeFixture() {
  mkdirSync(join(folder, "docs"), { recursive: true });
  writeFileSync(file("notes.md"), "# Notes\n\nfirst line\n");
  writeFileSync(file("left.md"), "# Left\n\nsame\nold line\n");
  writeFileSync(file("right.md"), "# Right\n\nsame\nnew line\n");
  writeFileSync(join(folder, "docs", "guide.md"), "# Guide\n\nintro\nthe zebrafish swims\n");
}

async function find(app, css) {
  const found = await app.request("POST", "/element", {
    using: "css selector",
    value: css,
  });
  return found[ELEMENT];
}

async function typeInto(app, css, text) {
  const id = await find(app, css);
  await app.request("POST", `/element/${id}/value`, { text });
}

async function click(app, css) {
  const id = await find(app, css);
  await app.request("POST", `/element/${id}/click`, {});
}

/** Types text key by key into whatever has the focus. */
async function typeKeys(app, text) {
  const actions = [...text].flatMap((value) => [
    { type: "keyDown", value },
    { type: "keyUp", value },
  ]);
  await app.request("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions }],
  });
  await app.request("DELETE", "/actions");
}

/** Presses the keys together, as a person holding them down. */
async function chord(app, ...keys) {
  const actions = [
    ...keys.map((value) => ({ type: "keyDown", value })),
    ...[...keys].reverse().map((value) => ({ type: "keyUp", value })),
  ];
  await app.request("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions }],
  });
  await app.request("DELETE", "/actions");
}

/** The page's right click on an element: the menus listen to the contextmenu event. */
function rightClick(app, css) {
  return app.execute(
    `const el = document.querySelector(arguments[0]);
     const r = el.getBoundingClientRect();
     el.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true,
       clientX: r.left + 5, clientY: r.top + 5, button: 2 }));`,
    css,
  );
}

function clickMenuItem(app, label) {
  return app.execute(
    `const item = [...document.querySelectorAll(".context-menu-item")]
       .find((el) => el.textContent === arguments[0]);
     if (!item) throw new Error("no menu item " + arguments[0]);
     item.click();`,
    label,
  );
}

const exists = (app, css) =>
  app.execute("return document.querySelector(arguments[0]) !== null;", css);

async function openFromTree(app, name) {
  const css = `.file-tree-item[data-path="${file(name)}"]`;
  await waitFor(() => exists(app, css), { what: `the tree row of ${name}` });
  await app.execute(
    `document.querySelector(arguments[0]).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
    css,
  );
}

// WebKit keeps no resource timing for the page's own scheme, so the page's resource list is
// taken here: the elements that load something, and every fetch, request and worker from now on.
const RECORD_RESOURCES = `
  const seen = (window.__tavinResources = []);
  const note = (u) => seen.push(new URL(String(u), location.href).href);
  const LOADERS = "script[src], link[href], img[src], iframe[src], source[src], video[src], audio[src]";
  const scan = (root) => {
    if (root.nodeType !== 1) return;
    for (const el of [root, ...root.querySelectorAll(LOADERS)]) {
      if (!el.matches(LOADERS)) continue;
      note(el.getAttribute("src") ?? el.getAttribute("href"));
    }
  };
  scan(document.documentElement);
  new MutationObserver((list) => list.forEach((m) => m.addedNodes.forEach(scan)))
    .observe(document, { subtree: true, childList: true });
  const fetch0 = window.fetch;
  window.fetch = function (input, init) {
    note(input instanceof Request ? input.url : input);
    return fetch0.call(this, input, init);
  };
  const open0 = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    note(url);
    return open0.call(this, method, url, ...rest);
  };
  const Worker0 = window.Worker;
  window.Worker = class extends Worker0 {
    constructor(url, options) {
      note(url);
      super(url, options);
    }
  };`;

describe("editing, searching and comparing in the workspace", () => {
  let app;
  // The code editor lays itself out and takes keys only in a shown, focused window; while the
  // framework cannot show one, the editing steps have nothing to run in.
  let hiddenWindow = false;
  const needsShownWindow = (t) => {
    if (hiddenWindow) t.skip("the window cannot be shown yet");
    return hiddenWindow;
  };
  before(async () => {
    writeFixture();
    app = await startApp();
    await seedStorage(app, {
      "tavin-settings": settingsRecord({
        onboardingCompleted: true,
        telemetryEnabled: false,
        tabsEnabled: true,
      }),
      "tavin-storage": storageRecord({ selectedFolder: folder }),
    });
    await waitFor(() => exists(app, ".main-layout"), {
      what: "the main layout",
    });
    await app.execute(RECORD_RESOURCES);
    hiddenWindow = (await app.execute("return document.visibilityState;")) === "hidden";
  });
  after(async () => {
    await app?.delete();
  });

  // Runs now that the window can be shown; the typed keys never arrive in the editor.
  test(
    "a Markdown file is edited in the code editor and Ctrl+S writes it to disk",
    { todo: "keys typed through WebDriver do not reach the code editor yet" },
    async (t) => {
      if (needsShownWindow(t)) return;
      await openFromTree(app, "notes.md");
      await waitFor(() => exists(app, "#tavin-print-content .markdown-preview h1"), {
        what: "the rendered document",
      });
      await rightClick(app, "#tavin-print-content");
      await clickMenuItem(app, "Edit");
      await waitFor(() => exists(app, ".monaco-editor textarea"), {
        timeoutMs: 30000,
        what: "the code editor",
      });
      await app.execute(`document.querySelector(".monaco-editor textarea").focus();`);
      await chord(app, CONTROL, "\uE010"); // Ctrl+End: the end of the text
      await typeKeys(app, "typed here");
      await chord(app, CONTROL, "s");
      await waitFor(() => readFileSync(file("notes.md"), "utf8").includes("typed here"), {
        what: "the saved text on disk",
      });
      assert.equal(readFileSync(file("notes.md"), "utf8"), "# Notes\n\nfirst line\ntyped here");
    },
  );

  // Runs now that the window can be shown; the typed keys never arrive in the editor.
  test(
    "the bold button wraps the selection",
    { todo: "keys typed through WebDriver do not reach the code editor yet" },
    async (t) => {
      if (needsShownWindow(t)) return;
      await chord(app, CONTROL, "a");
      await click(app, 'button[title="Bold (Ctrl+B)"]');
      await chord(app, CONTROL, "s");
      await waitFor(() => readFileSync(file("notes.md"), "utf8").startsWith("**"), {
        what: "the bold text on disk",
      });
      assert.equal(readFileSync(file("notes.md"), "utf8"), "**# Notes\n\nfirst line\ntyped here**");
    },
  );

  test("split view shows the rendered preview beside the editor", async (t) => {
    if (needsShownWindow(t)) return;
    await click(app, '[data-view-mode="split"]');
    await waitFor(() => exists(app, ".preview-pane .markdown-preview"), {
      what: "the preview pane",
    });
    assert.equal(await exists(app, ".editor-pane .monaco-editor"), true);
    assert.equal(await exists(app, ".split-handle"), true);
    await click(app, ".editor-exit-btn");
  });

  test("the search tab finds a word across the folder and a click opens the file", async () => {
    await chord(app, CONTROL, SHIFT, "F");
    await waitFor(() => exists(app, ".search-panel input"), {
      what: "the search panel",
    });
    await typeInto(app, '.search-panel input[type="text"]', `zebrafish${ENTER}`);
    await waitFor(() => exists(app, ".search-result-card"), {
      what: "a search result",
    });
    const found = await app.execute(
      `return [...document.querySelectorAll(".search-result-card")].map((c) =>
         [c.querySelector(".search-result-header").textContent, c.querySelector(".search-match-hit")?.textContent]);`,
    );
    assert.equal(found.length, 1);
    assert.match(found[0][0], /guide\.md/);
    assert.equal(found[0][1], "zebrafish");
    await click(app, ".search-result-row");
    await waitFor(
      () =>
        app.execute(
          `return document.querySelector("#tavin-print-content .markdown-preview h1")?.textContent === "Guide";`,
        ),
      { what: "the opened file" },
    );
  });

  test("comparing two files from the tree opens a diff tab", async () => {
    const row = (name) => `.file-tree-item[data-path="${file(name)}"]`;
    await rightClick(app, row("left.md"));
    await clickMenuItem(app, "Select for compare");
    await waitFor(() => exists(app, ".diff-viewer"), {
      what: "the pending compare tab",
    });
    await rightClick(app, row("right.md"));
    await clickMenuItem(app, 'Compare with "left.md"');
    await waitFor(() => exists(app, ".diff-viewer .monaco-diff-editor"), {
      timeoutMs: 30000,
      what: "the diff editor",
    });
    const header = await app.execute(`return document.querySelector(".diff-header").textContent;`);
    assert.match(header, /left\.md↔right\.md/);
  });

  test("nothing the page loaded came from outside its own scheme", async () => {
    const names = await app.execute("return window.__tavinResources;");
    const outside = names.filter(
      (name) => !/^(tavin:\/\/localhost\/|data:|blob:|about:)/.test(name),
    );
    assert.deepEqual(outside, []);
    // The editor and the diff editor did load their workers meanwhile.
    assert.ok(
      names.some((name) => /editor\.worker/.test(name)),
      names.join("\n"),
    );
  });
});
