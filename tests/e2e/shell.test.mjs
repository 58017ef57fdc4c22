// The page's shell in the real program: onboarding, window placement and the title bar.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
  TMP,
  appWindows,
  invoke,
  settingsRecord,
  startApp,
  storageRecord,
  waitFor,
  waitForExit,
  waitForSteady,
} from "./lib/harness.mjs";
import { focusWindow, keys } from "./lib/keyboard.mjs";
import { clickAt } from "./lib/pointer.mjs";

// The virtual display of with-display.sh, whose whole area is the work area under openbox.
const SCREEN = { width: 1400, height: 900 };

const has = (app, selector) =>
  app.execute("return document.querySelector(arguments[0]) !== null;", selector);

const click = (app, selector) =>
  app.execute(
    `const el = document.querySelector(arguments[0]);
     if (!el) throw new Error("nothing matches " + arguments[0]);
     el.click();`,
    selector,
  );

// A program whose local storage holds only `entries` (key to record), with the dialog answers
// given (one JSON value each, in the order the dialogs open).
async function freshStart(entries = {}, answers = []) {
  const first = await startApp();
  await first.execute(
    `localStorage.clear();
     for (const [key, value] of Object.entries(arguments[0])) {
       localStorage.setItem(key, JSON.stringify(value));
     }`,
    entries,
  );
  await first.delete();
  writeFileSync(
    process.env.TAVIN_DIALOG_ANSWERS,
    answers.map((a) => JSON.stringify(a) + "\n").join(""),
  );
  await waitForExit();
  return startApp();
}

// Leaves nothing in local storage for the suites after this one.
async function clearStorage() {
  await waitForExit();
  const app = await startApp();
  await app.execute("localStorage.clear();");
  await app.delete();
}

const onboarded = settingsRecord({ onboardingCompleted: true });

// A folder with one Markdown file, reopened at start as the last folder.
function projectFolder(name) {
  const folder = join(TMP, name);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "notes.md"), "# Notes\n");
  return folder;
}

const withFolder = (folder) => ({
  "tavin-settings": onboarded,
  "tavin-storage": storageRecord({ selectedFolder: folder }),
});

const press = (app, key, modifiers = {}) =>
  app.execute(
    `window.dispatchEvent(new KeyboardEvent("keydown",
       Object.assign({ key: arguments[0], bubbles: true, cancelable: true }, arguments[1])));`,
    key,
    modifiers,
  );

function shownWindow() {
  return waitFor(
    () => {
      const windows = appWindows();
      return windows.length === 1 && windows[0].mapped && windows[0];
    },
    { what: "the program's window on screen" },
  );
}

describe("onboarding", () => {
  test("a first start shows the welcome screen at 520 wide; get started places the window at 1200 x 800, centred, for good", async () => {
    let app = await freshStart();
    try {
      await waitFor(() => has(app, '[data-testid="welcome-screen"]'), {
        what: "the welcome screen",
      });
      assert.equal(await has(app, '[data-testid="titlebar"]'), false);
      const welcome = await shownWindow();
      assert.equal(welcome.width, 520);
      assert.ok(welcome.height >= 520 && welcome.height <= 820, `height ${welcome.height}`);
      // Fitted to its content, which then stays as laid out: nothing left to scroll.
      const fit = await waitForSteady(() =>
        app.execute(
          `const s = document.querySelector('[data-testid="welcome-screen"]');
           return [s.scrollHeight, s.clientHeight, s.offsetWidth - s.clientWidth];`,
        ),
      );
      assert.deepEqual(fit, [fit[1], fit[1], 0], `content, view and scroll bar: ${fit}`);

      await click(app, '[data-testid="get-started"]');
      await waitFor(() => has(app, '[data-testid="titlebar"]'), {
        what: "the application",
      });
      const bounds = await waitFor(
        async () => {
          const reply = await invoke(app, "get_window_bounds");
          return reply.ok?.width === 1200 && reply.ok;
        },
        { what: "the window at 1200 x 800" },
      );
      assert.equal(bounds.height, 800);
      assert.equal(bounds.maximized, false);
      assert.equal(bounds.x, (SCREEN.width - 1200) / 2);
      assert.equal(bounds.y, (SCREEN.height - 800) / 2);
      // The bounds are saved 600 ms after the window's last move or resize; a loaded machine may
      // still be placing it, so quit only once what is stored has stopped changing.
      await waitForSteady(
        () =>
          app.execute(
            "return JSON.parse(localStorage.getItem('tavin-settings') ?? 'null')?.state?.windowBounds ?? null;",
          ),
        { intervalMs: 500, what: "the saved bounds at rest" },
      );
    } finally {
      await app.delete();
    }

    await waitForExit();
    app = await startApp();
    try {
      await waitFor(() => has(app, '[data-testid="titlebar"]'), {
        what: "the application",
      });
      assert.equal(await has(app, '[data-testid="welcome-screen"]'), false);
      const shown = await shownWindow();
      assert.deepEqual([shown.width, shown.height], [1200, 800]);
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});

describe("title bar", () => {
  test("the maximize button maximizes and restores the window", async () => {
    const app = await freshStart({ "tavin-settings": onboarded });
    try {
      await waitFor(() => has(app, '[data-testid="titlebar"]'), {
        what: "the title bar",
      });
      await shownWindow();
      const maximized = async () => (await invoke(app, "plugin:window|is_maximized")).ok === true;
      await click(app, '.titlebar-controls [aria-label="Maximize"]');
      await waitFor(maximized, { what: "the window maximized" });
      await waitFor(() => has(app, '.titlebar-controls [aria-label="Restore"]'), {
        what: "the restore button",
      });
      await click(app, '.titlebar-controls [aria-label="Restore"]');
      await waitFor(async () => !(await maximized()), {
        what: "the window restored",
      });
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });

  test("the close button closes the window", async () => {
    const app = await freshStart({ "tavin-settings": onboarded });
    try {
      await waitFor(() => has(app, '[data-testid="titlebar"]'), {
        what: "the title bar",
      });
      await shownWindow();
      await app.execute("localStorage.clear();");
      await clickAt(app, ".titlebar-btn-close");
      await waitFor(() => appWindows().length === 0, {
        what: "the window to close",
      });
    } finally {
      await app.delete();
    }
  });
});

describe("closing with unsaved edits", () => {
  test("asks first; no keeps the window, yes closes it", async () => {
    const folder = projectFolder("unsaved");
    const app = await freshStart(withFolder(folder), [false, false, false, true]);
    try {
      const file = join(folder, "notes.md");
      await shownWindow();
      await waitFor(() => has(app, `[data-path="${file}"]`), {
        what: "the file in the tree",
      });
      // A double press pins the file; its menu's Edit opens the code editor.
      await app.execute(
        `document.querySelector(arguments[0]).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
        `[data-path="${file}"]`,
      );
      await waitFor(() => has(app, "#tavin-print-content"), {
        what: "the document",
      });
      await app.execute(
        `const el = document.querySelector("#tavin-print-content");
         const r = el.getBoundingClientRect();
         el.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true,
           clientX: r.left + 5, clientY: r.top + 5, button: 2 }));`,
      );
      await app.execute(
        `[...document.querySelectorAll(".context-menu-item")].find((el) => el.textContent === "Edit").click();`,
      );
      await waitFor(() => has(app, ".monaco-editor textarea"), {
        timeoutMs: 30000,
        what: "the editor",
      });
      // The editor takes the focus itself when edit mode starts.
      await waitFor(
        () =>
          app.execute(
            `return document.activeElement === document.querySelector(".monaco-editor textarea");`,
          ),
        { what: "the editor's focus" },
      );
      const keys = [..."more text "].flatMap((c) => [
        { type: "keyDown", value: c },
        { type: "keyUp", value: c },
      ]);
      await app.request("POST", "/actions", {
        actions: [{ type: "key", id: "keyboard", actions: keys }],
      });
      await app.request("DELETE", "/actions");

      await waitFor(
        () =>
          app.execute(
            `return document.querySelector(".monaco-editor .view-lines").textContent.startsWith("more");`,
          ),
        { what: "the typed text" },
      );
      // A close by the system's means (the window manager's Alt+F4) asks as the title bar does.
      await app.execute(
        `window.__closeRequests = 0;
         window.__TAVIN__.listen("tavin://close-requested", () => window.__closeRequests++);`,
      );
      execFileSync("xdotool", ["key", "alt+F4"], { timeout: 10000 });
      await waitFor(() => app.execute("return window.__closeRequests > 0;"), {
        what: "the close request in the page",
      });
      // "No" leaves everything as it was, so no event marks it: the window is watched for as long
      // as a close would take.
      await new Promise((r) => setTimeout(r, 1500));
      assert.equal(appWindows().length, 1, "the window stays after no");
      assert.equal(readFileSync(file, "utf8"), "# Notes\n");

      // A page too busy to take the request in time: the native question, whose no keeps the
      // window; the page asks its own question once it is free, and no keeps the edits.
      const requests = await app.execute("return window.__closeRequests;");
      const busy = app.execute("const end = Date.now() + 6000; while (Date.now() < end);");
      await new Promise((r) => setTimeout(r, 500));
      execFileSync("xdotool", ["key", "alt+F4"], { timeout: 10000 });
      await busy;
      await waitFor(() => app.execute("return window.__closeRequests > arguments[0];", requests), {
        timeoutMs: 20000,
        what: "the close request once the page is free",
      });
      await new Promise((r) => setTimeout(r, 1500));
      assert.equal(appWindows().length, 1, "the window stays after both noes");
      assert.ok(
        await app.execute(
          `return document.querySelector(".monaco-editor .view-lines").textContent.startsWith("more");`,
        ),
        "the edits are kept",
      );

      await clickAt(app, ".titlebar-btn-close");
      await waitFor(() => appWindows().length === 0, {
        what: "the window to close",
      });
    } finally {
      await app.delete();
      await clearStorage();
    }
  });
});

describe("settings language", () => {
  // The page reads a language's texts only when it is first used: one chosen in the settings
  // has to show at once, in every namespace, without a reload.
  test("choosing a language in the settings switches every text to it, and back", async () => {
    const folder = projectFolder("language");
    const app = await freshStart({
      ...withFolder(folder),
      "tavin-settings": settingsRecord({ onboardingCompleted: true, language: "en" }),
    });
    const texts = () =>
      app.execute(
        `return {
           heading: document.querySelector(".settings-content h1")?.textContent ?? null,
           tab: document.querySelector(".settings-content [role=tab]")?.textContent ?? null,
           close: document.querySelector('[data-testid="titlebar"] button:last-of-type')
             ?.getAttribute("aria-label") ?? null,
           stored: JSON.parse(localStorage.getItem("tavin-settings")).state.language,
         };`,
      );
    const language = '.settings-content select[aria-label="%s"]';
    try {
      await waitFor(() => has(app, `[data-path="${join(folder, "notes.md")}"]`), {
        what: "the folder",
      });
      await focusWindow();
      keys("ctrl+comma");
      await waitFor(() => has(app, language.replace("%s", "Language")), {
        what: "the settings",
      });
      assert.deepEqual(await texts(), {
        heading: "Settings",
        tab: "Appearance",
        close: "Close",
        stored: "en",
      });

      // The popup list opens on the current language; Deutsch is five below English.
      await clickAt(app, language.replace("%s", "Language"));
      await new Promise((r) => setTimeout(r, 500));
      keys("Down", "Down", "Down", "Down", "Down", "Return");
      const german = {
        heading: "Einstellungen",
        tab: "Darstellung",
        close: "Schließen",
        stored: "de",
      };
      await waitForSteady(texts, { what: "the German texts" });
      assert.deepEqual(await texts(), german);

      await clickAt(app, language.replace("%s", "Sprache"));
      await new Promise((r) => setTimeout(r, 500));
      keys("Up", "Up", "Up", "Up", "Up", "Return");
      await waitForSteady(texts, { what: "the English texts" });
      assert.deepEqual(await texts(), {
        heading: "Settings",
        tab: "Appearance",
        close: "Close",
        stored: "en",
      });
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});

describe("settings transfer", () => {
  test("export writes the record indented by two spaces; import applies only known, valid keys", async () => {
    const folder = projectFolder("transfer");
    const exported = join(TMP, "exported-settings.json");
    const imported = join(TMP, "import-settings.json");
    rmSync(exported, { force: true });
    writeFileSync(
      imported,
      JSON.stringify({
        fontSize: 20,
        themeMode: "purple",
        bogus: 1,
        tocMaxLevel: 4,
      }),
    );
    const app = await freshStart(withFolder(folder), [exported, imported]);
    try {
      await waitFor(() => has(app, '[data-testid="titlebar"]'), {
        what: "the application",
      });
      await waitFor(() => has(app, `[data-path="${join(folder, "notes.md")}"]`), {
        what: "the folder",
      });
      await press(app, ",", { ctrlKey: true });
      await waitFor(() => has(app, ".settings-content"), {
        what: "the settings",
      });
      const menu = '.settings-content [aria-haspopup="menu"]';
      const item = (n) => `.settings-content [role="menu"] [role="menuitem"]:nth-of-type(${n})`;

      await click(app, menu);
      await click(app, item(1));
      const text = await waitFor(
        () => {
          try {
            return readFileSync(exported, "utf8");
          } catch {
            return false;
          }
        },
        { what: "the exported file" },
      );
      assert.ok(text.startsWith('{\n  "themeMode": "dark",\n'), text.slice(0, 40));
      assert.equal(JSON.parse(text).onboardingCompleted, true);

      await click(app, menu);
      await click(app, item(2));
      const settings = await waitFor(
        async () => {
          const record = JSON.parse(
            await app.execute("return localStorage.getItem('tavin-settings');"),
          );
          return record.state.fontSize === 20 && record.state;
        },
        { what: "the imported settings" },
      );
      assert.equal(settings.tocMaxLevel, 4);
      assert.equal(settings.themeMode, "dark");
      assert.equal("bogus" in settings, false);
      await app.execute("localStorage.clear();");
    } finally {
      await app.delete();
    }
  });
});
