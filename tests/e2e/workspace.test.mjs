import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import {
  TMP,
  invoke,
  returningUser,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "./lib/harness.mjs";
import {
  KEY,
  chord,
  click,
  doubleClick,
  exists,
  find,
  focused,
  menuItem,
  rightClick,
  tab,
  treeRow,
  type,
} from "./lib/interact.mjs";
import { focusWindow, keys } from "./lib/keyboard.mjs";
import { clickAt, pointAt, shownWindow } from "./lib/pointer.mjs";

const ANSWERS = process.env.TAVIN_DIALOG_ANSWERS;
/** A PNG of 1 x 1 pixel. */
const DOT_PNG =
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

function makeProject(name) {
  const root = join(TMP, name);
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, "docs"), { recursive: true });
  mkdirSync(join(root, "src"), { recursive: true });
  writeFileSync(join(root, "README.md"), "# Read me\n");
  writeFileSync(join(root, "notes.md"), "# Notes\n\nfirst version\n");
  writeFileSync(join(root, "data.json"), '{ "a": 1 }\n');
  writeFileSync(join(root, "docs", "guide.md"), "# Guide\n");
  writeFileSync(join(root, "src", "main.ts"), "export {};\n");
  const inner = join(TMP, `${name}-zip`);
  mkdirSync(inner, { recursive: true });
  writeFileSync(join(inner, "inside.md"), "# Inside\n");
  execFileSync("zip", ["-q", "-j", join(root, "bundle.zip"), join(inner, "inside.md")], {
    timeout: 10000,
  });
  return root;
}

/** The page's visible rows, in order. */
function treeNames(app) {
  return app.execute(
    "return [...document.querySelectorAll('.file-tree-item > span:last-child')].map((e) => e.textContent);",
  );
}

function pageText(app) {
  return app.execute("return document.body.textContent;");
}

/** Starts the page again with onboarding done and this folder open. */
async function openThroughStorage(app, folder) {
  await seedStorage(app, returningUser(folder));
  await find(app, treeRow("README.md"), "the folder's tree");
}

async function dialogsAvailable(app) {
  const probe = await invoke(app, "plugin:dialog|confirm", {
    message: "probe",
  });
  return !(typeof probe.err === "string" && probe.err.endsWith(" not found"));
}

describe("the workspace", () => {
  let app;
  let root;
  before(async () => {
    root = makeProject("proj");
    // The dialogs of this suite in order: the probe, then the delete's question.
    writeFileSync(ANSWERS, "true\ntrue\n");
    app = await startApp();
    await openThroughStorage(app, root);
  });
  after(async () => {
    await app?.delete();
  });

  test("the tree lists folders first, then files by name", async () => {
    // Archives sort with the folders.
    assert.deepEqual(await treeNames(app), [
      "bundle.zip",
      "docs",
      "src",
      "data.json",
      "notes.md",
      "README.md",
    ]);
    await click(app, treeRow("docs"));
    await waitFor(async () => (await treeNames(app)).includes("guide.md"), {
      what: "the folder to open",
    });
  });

  test("a click previews a file and a double click pins one", async () => {
    await click(app, treeRow("notes.md"));
    await find(
      app,
      `${tab("notes.md")}//span[contains(concat(' ', @class, ' '), ' italic ')]`,
      "the preview tab",
    );
    await doubleClick(app, treeRow("README.md"));
    await find(app, tab("README.md"), "the pinned tab");
    await waitFor(
      async () =>
        !(await exists(
          app,
          `${tab("README.md")}//span[contains(concat(' ', @class, ' '), ' italic ')]`,
        )),
      { what: "the double-clicked tab to be pinned" },
    );
    assert.equal(await exists(app, tab("notes.md")), true);
  });

  test("a change on disk reloads an unedited tab and the tree", async () => {
    await click(app, tab("notes.md"));
    await waitFor(async () => (await pageText(app)).includes("first version"), {
      what: "the file's text",
    });
    writeFileSync(join(root, "notes.md"), "# Notes\n\nsecond version\n");
    writeFileSync(join(root, "added.md"), "# Added\n");
    await waitFor(async () => (await pageText(app)).includes("second version"), {
      timeoutMs: 5000,
      what: "the tab to follow the file",
    });
    await find(app, treeRow("added.md"), "the new file in the tree");
  });

  test("the context menu creates and renames files on disk and in the tree", async () => {
    await rightClick(app, treeRow("docs"));
    await click(app, menuItem("New file"));
    await focused(app, "//input[@placeholder='File name']");
    await type(app, "//input[@placeholder='File name']", "made.md", KEY.enter);
    await find(app, tab("made.md"), "the new file's tab");
    assert.ok(existsSync(join(root, "docs", "made.md")));
    await find(app, treeRow("made.md"));

    await rightClick(app, treeRow("made.md"));
    await click(app, menuItem("Rename"));
    const input = "//input[contains(@class,'inline-rename-input')]";
    await focused(app, input);
    await type(app, input, "renamed.md", KEY.enter);
    await find(app, treeRow("renamed.md"), "the renamed row");
    await find(app, tab("renamed.md"), "the tab following the rename");
    assert.ok(existsSync(join(root, "docs", "renamed.md")));
    assert.equal(existsSync(join(root, "docs", "made.md")), false);
  });

  test("a name with a slash is refused in place", async () => {
    await rightClick(app, treeRow("src"));
    await click(app, menuItem("New folder"));
    await focused(app, "//input[@placeholder='Folder name']");
    await type(app, "//input[@placeholder='Folder name']", "a/b", KEY.enter);
    await find(app, "//*[contains(@class,'inline-name-problem')]", "the refusal");
    assert.equal(existsSync(join(root, "src", "a")), false);
    await type(app, "//input[@placeholder='Folder name']", null, KEY.escape);
  });

  test("an archive expands into its files and collapsing it removes the extraction", async () => {
    await click(app, treeRow("bundle.zip"));
    await find(app, treeRow("inside.md"), "the archive's entry");
    const path = await app.execute(
      "return [...document.querySelectorAll('.file-tree-item')].find((e) => e.textContent === 'inside.md').dataset.path;",
    );
    const folder = path.slice(0, path.lastIndexOf("/"));
    assert.ok(existsSync(folder), folder);
    await click(app, treeRow("bundle.zip"));
    await waitFor(() => !existsSync(folder), {
      what: "the extraction folder to go",
    });
    // The folder can go before the tree's next draw: wait for the row as well.
    await waitFor(async () => !(await exists(app, treeRow("inside.md"))), {
      what: "the archive's entries to leave the tree",
    });
  });

  test("Ctrl+W, Ctrl+Shift+T and Ctrl+Tab act on the tabs", async () => {
    await click(app, tab("README.md"));
    const tabNames = () =>
      app.execute(
        "return [...document.querySelectorAll('.tab-item')].map((t) => [t.textContent, t.classList.contains('active')]);",
      );
    const before = await tabNames();
    await chord(app, "w", { ctrl: true });
    await waitFor(async () => (await tabNames()).length === before.length - 1, {
      what: "the tab to close",
    });
    await chord(app, "T", { ctrl: true, shift: true });
    await waitFor(async () => (await tabNames()).length === before.length, {
      what: "the tab to come back",
    });
    const names = await tabNames();
    const active = names.findIndex(([, on]) => on);
    await chord(app, KEY.tab, { ctrl: true });
    await waitFor(
      async () => (await tabNames()).findIndex(([, on]) => on) === (active + 1) % names.length,
      { what: "the next tab" },
    );
  });

  test("deleting from the menu asks, then removes the file and its tab", async (t) => {
    if (!(await dialogsAvailable(app))) return t.skip("native dialogs are not available");
    await rightClick(app, treeRow("renamed.md"));
    await click(app, menuItem("Delete"));
    await waitFor(() => !existsSync(join(root, "docs", "renamed.md")), {
      what: "the file to go",
    });
    await waitFor(async () => !(await exists(app, tab("renamed.md"))), {
      what: "its tab to close",
    });
  });

  test("going home keeps the session and returning restores its tabs", async () => {
    const tabsBefore = await app.execute(
      "return [...document.querySelectorAll('.tab-item')].map((t) => t.textContent).sort();",
    );
    await click(app, "//button[@aria-label='Home']");
    const back = "//button[contains(@class,'home-return-session')]";
    await find(app, back, "the return button");
    await click(app, back);
    await find(app, treeRow("README.md"));
    await waitFor(
      async () =>
        JSON.stringify(
          await app.execute(
            "return [...document.querySelectorAll('.tab-item')].map((t) => t.textContent).sort();",
          ),
        ) === JSON.stringify(tabsBefore.filter((n) => n !== "notes.md")),
      { what: "the saved tabs (the preview left out)" },
    );
  });

  test("the file-type button filters the tree, with hidden entries while the bar is open", async () => {
    await click(app, "//button[contains(@class,'sidebar-filter-toggle')]");
    await click(app, "//button[contains(@class,'sidebar-file-types')]");
    await find(app, "//div[contains(@class,'modal-content')]", "the file-type dialog");
    await click(app, "//button[text()='Only Markdown']");
    await click(app, "//button[text()='Confirm']");
    const hidden = `${treeRow("data.json")}[contains(concat(' ', @class, ' '), ' italic ')]`;
    await find(app, hidden, "data.json shown as hidden");
    await click(app, "//button[contains(@class,'sidebar-filter-close')]");
    await waitFor(async () => !(await exists(app, treeRow("data.json"))), {
      what: "the filtered tree",
    });
    const names = await treeNames(app);
    assert.ok(names.includes("README.md") && names.includes("notes.md"), names.join());
    assert.equal(names.includes("src"), false, names.join());
  });
});

// What the workspace keeps showing when the sidebar is away or an open fails, and the figures a
// document names beside it; with real key presses and clicks.
describe("following the disk and what a document names", () => {
  let app;
  let root;
  before(async () => {
    root = join(TMP, "chapters");
    rmSync(root, { recursive: true, force: true });
    mkdirSync(join(root, "docs", "chapter"), { recursive: true });
    mkdirSync(join(root, "docs", "img"), { recursive: true });
    writeFileSync(join(root, "README.md"), "# Read me\n");
    writeFileSync(join(root, "notes.md"), "# Notes\n\nfirst version\n");
    // A link to a file a build would make, and figures one folder up.
    writeFileSync(
      join(root, "docs", "chapter", "links.md"),
      "# Links and figures\n\nSee [the build output](../../build/missing.md).\n\n" +
        "![dot](../img/dot.png)\n\n![gone](../img/gone.png)\n\n![web](https://example.invalid/x.png)\n\n" +
        "![huge](../img/huge.png)\n",
    );
    writeFileSync(join(root, "docs", "img", "dot.png"), Buffer.from(DOT_PNG, "base64"));
    // Over the figures' size cap: refused by its size, never read.
    writeFileSync(join(root, "docs", "img", "huge.png"), "");
    truncateSync(join(root, "docs", "img", "huge.png"), 60 << 20);
    app = await startApp();
    await openThroughStorage(app, root);
  });
  after(async () => {
    await app?.delete();
  });

  test("with the sidebar collapsed, the open tab and the tree still follow the disk", async () => {
    await click(app, treeRow("notes.md"));
    await find(app, "//p[text()='first version']", "the tab of notes.md");
    // The window of the suite's first program may still be closing: the keys go to this one.
    await shownWindow();
    await focusWindow();
    keys("ctrl+b");
    const rail = "//div[contains(@class,'sidebar-rail')]";
    await find(app, rail, "the collapsed sidebar");
    writeFileSync(join(root, "notes.md"), "# Notes\n\nthird version\n");
    writeFileSync(join(root, "while-hidden.md"), "# Hidden\n");
    await waitFor(async () => (await pageText(app)).includes("third version"), {
      timeoutMs: 5000,
      what: "the tab to follow the file while the sidebar is collapsed",
    });
    // The rail's tree has the new file, and the change did not bring the sidebar back.
    await pointAt(app, ".flyout-tree-button");
    await find(
      app,
      "//div[contains(@class,'flyout-tree')]//*[text()='while-hidden.md']",
      "the new file in the rail's tree",
    );
    assert.equal(await exists(app, rail), true);
    await pointAt(app, ".markdown-preview");
    keys("ctrl+b");
    await find(app, treeRow("while-hidden.md"), "the new file in the sidebar's tree");
    // Shown again, it still follows.
    writeFileSync(join(root, "notes.md"), "# Notes\n\nfourth version\n");
    await waitFor(async () => (await pageText(app)).includes("fourth version"), {
      timeoutMs: 5000,
      what: "the tab to follow the file again",
    });
  });

  test("a Markdown document shows its own figures and breaks only the missing one", async () => {
    await click(app, treeRow("docs"));
    await click(app, treeRow("chapter"));
    await click(app, treeRow("links.md"));
    await find(app, "//h1[text()='Links and figures']", "the chapter");
    const image = (alt) =>
      app.execute(
        `const img = document.querySelector('.markdown-preview img[alt="' + arguments[0] + '"]');
         return img && { src: img.getAttribute("src") ?? "", done: img.complete, width: img.naturalWidth };`,
        alt,
      );
    await waitFor(async () => (await image("dot"))?.width === 1, { what: "the figure drawn" });
    assert.match((await image("dot")).src, /^data:image\/png;base64,/);
    await waitFor(async () => (await image("gone"))?.done === true, { what: "the missing figure" });
    assert.equal((await image("gone")).width, 0);
    await waitFor(async () => (await image("huge"))?.done === true, { what: "the huge figure" });
    assert.equal((await image("huge")).width, 0);
    assert.equal((await image("web")).src, "https://example.invalid/x.png");
  });

  test("a link to a missing file keeps the document and names the file that failed", async () => {
    await clickAt(app, ".markdown-preview a[href$='missing.md']");
    const notice = "//div[@role='alert'][contains(@class,'open-failure')]";
    await find(app, notice, "the failure's notice");
    const text = await app.execute(`return document.querySelector(".open-failure").textContent;`);
    assert.match(text, /^Failed to read file "build\/missing\.md": No such file or directory/);
    assert.equal(await exists(app, "//h1[text()='Links and figures']"), true);
    assert.equal(
      await app.execute(`return document.querySelector(".tab-item.active")?.textContent;`),
      "links.md",
    );
    // Another file opened: the notice has done its work.
    await click(app, treeRow("README.md"));
    await find(app, "//h1[text()='Read me']", "the next file");
    assert.equal(await exists(app, notice), false);
  });
});

describe("opening a folder through the dialog", () => {
  test("a mixed folder goes through the file-type filter", async (t) => {
    const root = makeProject("picked");
    // The probe's question, then the folder dialog.
    writeFileSync(ANSWERS, `true\n${JSON.stringify(root)}\n`);
    const app = await startApp();
    try {
      if (!(await dialogsAvailable(app))) return t.skip("native dialogs are not available");
      await seedStorage(app, {
        "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
        "tavin-storage": null,
      });
      await click(app, "//button[contains(@class,'home-select-folder')]");
      await find(app, "//div[contains(@class,'modal-content')]", "the file-type dialog");
      await click(app, "//button[text()='Confirm']");
      await find(app, treeRow("README.md"), "the filtered tree");
      // Only the Markdown types were chosen.
      assert.equal(await exists(app, treeRow("data.json")), false);
      const stored = JSON.parse(
        await app.execute("return localStorage.getItem('tavin-projects');"),
      );
      assert.deepEqual(
        stored.state.projects.find((p) => p.path === root).fileTypeFilter.enabledExtensions,
        ["md"],
      );
    } finally {
      await app.delete();
    }
  });
});
