import assert from "node:assert/strict";
import { appendFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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
import { focusWindow, keys, typeText } from "./lib/keyboard.mjs";
import { clickAt, rightClickAt } from "./lib/pointer.mjs";

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const CONTROL = "\uE009";
const SHIFT = "\uE008";
const ENTER = "\uE007";

const folder = join(TMP, "workspace-editing");
const file = (name) => join(folder, name);
const PROSE = "# Orbit notes\n\nSyncing notes daily.\n";

function writeFixture() {
  mkdirSync(join(folder, "docs"), { recursive: true });
  writeFileSync(file("notes.md"), "# Notes\n\nfirst line\n");
  writeFileSync(file("left.md"), "# Left\n\nsame\nold line\n");
  writeFileSync(file("right.md"), "# Right\n\nsame\nnew line\n");
  writeFileSync(file("prose.md"), PROSE);
  writeFileSync(file("format.md"), "word");
  writeFileSync(file("later.md"), "# Later\n");
  writeFileSync(file("doomed.md"), "# Doomed\n");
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

const activeTabName = (app) =>
  app.execute(`return document.querySelector(".tab-item.active")?.textContent ?? null;`);

/** True while the tab shows the unsaved mark. */
const isModifiedTab = (app, name) =>
  app.execute(
    `const tab = [...document.querySelectorAll(".tab-item")].find((el) => el.textContent === arguments[0]);
     return tab?.querySelector('[title="Unsaved changes"]') != null;`,
    name,
  );

/** The code editor's visible text, line after line. */
const editorText = (app) =>
  app.execute(
    `return [...document.querySelectorAll(".monaco-editor .view-line")]
       .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top))
       .map((line) => line.textContent.replace(/\\u00a0/g, " ")).join("\\n");`,
  );

/** Waits until the code editor is on screen and has the keyboard focus, which no click gave it. */
const waitForEditor = (app) =>
  waitFor(
    () =>
      app.execute(
        `const editor = document.activeElement?.closest(".monaco-editor");
         return editor != null && editor.offsetHeight > 0;`,
      ),
    { timeoutMs: 30000, what: "the code editor with the keyboard focus" },
  );

/** Opens the file's tab from the tree and starts edit mode with the Ctrl+E key. */
async function startEditing(app, name) {
  await openFromTree(app, name);
  await waitFor(async () => (await activeTabName(app)) === name, { what: `the tab of ${name}` });
  keys("ctrl+e");
  await waitForEditor(app);
}

/** Presses Ctrl+S and reads the file once the save has changed it on disk. */
async function saveAndRead(name) {
  const before = readFileSync(file(name), "utf8");
  keys("ctrl+s");
  await waitFor(() => readFileSync(file(name), "utf8") !== before, { what: `${name} saved` });
  return readFileSync(file(name), "utf8");
}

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
  before(async () => {
    writeFixture();
    // The native questions of this suite, in order: keep the edits over a file changed on disk,
    // then write over a file that is gone.
    writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "false\ntrue\n");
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
    // The keys of the steps below go to the focused window, as a keyboard's do.
    await focusWindow();
  });
  after(async () => {
    await app?.delete();
  });

  // The first edit since the start: the editor's script may not even be there yet.
  test("keys typed at once after the first Ctrl+E land in the text in order, and Ctrl+S writes them", async () => {
    await openFromTree(app, "notes.md");
    await waitFor(async () => (await activeTabName(app)) === "notes.md", { what: "the tab" });
    keys("ctrl+e");
    typeText("Hello ");
    keys("Return");
    typeText("there ");
    await waitFor(async () => /^Hello \nthere # Notes/.test(await editorText(app)), {
      timeoutMs: 30000,
      what: "the keys in the editor",
    });
    assert.equal(await saveAndRead("notes.md"), "Hello \nthere # Notes\n\nfirst line\n");
    keys("Escape");
  });

  test("keys typed at once after a later Ctrl+E land too, and typing goes on after a click on Save", async () => {
    await openFromTree(app, "later.md");
    await waitFor(async () => (await activeTabName(app)) === "later.md", { what: "the tab" });
    keys("ctrl+e");
    typeText("Fast");
    await waitFor(async () => /^Fast# Later/.test(await editorText(app)), {
      what: "the keys in the editor",
    });
    await clickAt(app, ".editor-save-btn");
    await waitFor(() => readFileSync(file("later.md"), "utf8") === "Fast# Later\n", {
      what: "later.md saved by the button",
    });
    typeText(" and on");
    assert.equal(await saveAndRead("later.md"), "Fast and on# Later\n");
    keys("Escape");
  });

  test("three lines of prose typed with Enter between them are saved exactly", async () => {
    // The document's own words are what a word completion would offer while these are typed.
    await startEditing(app, "prose.md");
    keys("ctrl+End");
    typeText("## Notes");
    keys("Return");
    typeText("Run orbit");
    keys("Return");
    typeText("Sync is daily.");
    assert.equal(await saveAndRead("prose.md"), `${PROSE}## Notes\nRun orbit\nSync is daily.`);
    keys("Escape");
  });

  test("Ctrl+B, Ctrl+I and the bold button format the selection", async () => {
    await startEditing(app, "format.md");
    keys("ctrl+a", "ctrl+b", "ctrl+i");
    await click(app, 'button[title="Bold (Ctrl+B)"]');
    assert.equal(await saveAndRead("format.md"), "*****word*****");
  });

  test("split view shows the rendered preview beside the editor", async () => {
    await click(app, '[data-view-mode="split"]');
    await waitFor(() => exists(app, ".preview-pane .markdown-preview"), {
      what: "the preview pane",
    });
    assert.equal(await exists(app, ".editor-pane .monaco-editor"), true);
    assert.equal(await exists(app, ".split-handle"), true);
    await click(app, ".editor-exit-btn");
  });

  test("Ctrl+Shift+Tab and Ctrl+Tab switch tabs from real key presses", async () => {
    // The strip: notes.md, prose.md, format.md, the last one active.
    assert.equal(await activeTabName(app), "format.md");
    keys("ctrl+shift+Tab");
    await waitFor(async () => (await activeTabName(app)) === "prose.md", {
      what: "the previous tab",
    });
    keys("ctrl+Tab", "ctrl+Tab");
    await waitFor(async () => (await activeTabName(app)) === "notes.md", {
      what: "the next tab, wrapping to the first",
    });
  });

  test("a save over a file changed on disk, answered no, keeps the disk and the edits", async () => {
    await startEditing(app, "notes.md");
    keys("ctrl+End");
    typeText("mine");
    await waitFor(() => isModifiedTab(app, "notes.md"), { what: "the unsaved mark" });
    await app.execute(
      `window.__changed = [];
       window.__TAVIN__.listen("fs-changed", (p) => window.__changed.push(...JSON.parse(p)));`,
    );
    appendFileSync(file("notes.md"), "theirs\n");
    const onDisk = readFileSync(file("notes.md"), "utf8");
    // The watcher's report reaches the page (a tab with edits is left alone).
    await waitFor(
      () => app.execute("return window.__changed.includes(arguments[0]);", file("notes.md")),
      {
        what: "the change on disk in the page",
      },
    );
    keys("ctrl+s"); // the first question: answered no
    // "No" leaves everything as it was, so no event marks it: the file is watched for as long
    // as a save would take.
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(readFileSync(file("notes.md"), "utf8"), onDisk);
    assert.equal(await isModifiedTab(app, "notes.md"), true);
    assert.match(await editorText(app), /first line\nmine$/);
    keys("Escape");
  });

  test("a failed save says why beside the editor, and another tab shows its own content", async () => {
    await startEditing(app, "doomed.md");
    typeText("kept ");
    await waitFor(() => isModifiedTab(app, "doomed.md"), { what: "the unsaved mark" });
    // A folder where the file was: it can be neither read nor written.
    rmSync(file("doomed.md"));
    mkdirSync(file("doomed.md"));
    keys("ctrl+s"); // the second question, for the file that is gone: answered yes
    await waitFor(() => exists(app, ".content-error-strip"), { what: "the save's error" });
    assert.match(
      await app.execute(`return document.querySelector(".content-error-strip").textContent;`),
      /^Failed to save file: \S/,
    );
    // The editor and the edits stay in view below the error.
    assert.match(await editorText(app), /kept # Doomed/);
    keys("ctrl+shift+Tab");
    await waitFor(() => exists(app, "#tavin-print-content .markdown-preview"), {
      what: "the tab before, with its document",
    });
    assert.equal(await activeTabName(app), "format.md");
    assert.equal(await exists(app, ".content-error-strip"), false);
    // Back on the failing tab: its edits, its mark, and no error over them.
    keys("ctrl+Tab");
    await waitForEditor(app);
    assert.equal(await exists(app, ".content-error-strip"), false);
    assert.equal(await isModifiedTab(app, "doomed.md"), true);
    assert.match(await editorText(app), /kept # Doomed/);
    keys("Escape");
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
    // A real right click on the compared text, not only on the header, opens the viewer menu.
    await rightClickAt(app, ".diff-viewer .editor.modified .view-lines");
    await waitFor(() => exists(app, ".context-menu-item"), { what: "the viewer menu" });
    const items = await app.execute(
      `return [...document.querySelectorAll(".context-menu-item")].map((el) => el.textContent);`,
    );
    assert.ok(items.includes("Reload"), items.join(", "));
    keys("Escape");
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
