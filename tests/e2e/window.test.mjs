// The frameless window under a window manager: resized by its own border with the real pointer,
// kept on the screen whatever size was saved, cascading new windows, alive after its page's
// process ends.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync, readlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import {
  TMP,
  appWindows,
  invoke,
  returningUser,
  screenshotWindow,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
  waitForSteady,
} from "./lib/harness.mjs";
import { launcher, running } from "./lib/launcher.mjs";
import { shownWindow } from "./lib/pointer.mjs";

// The virtual display of with-display.sh, whose whole area is the work area under openbox.
const SCREEN = { width: 1400, height: 900 };

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { timeout: 10000 });

const onboarded = (windowBounds = null) => ({
  "tavin-settings": settingsRecord({
    onboardingCompleted: true,
    telemetryEnabled: false,
    windowBounds,
  }),
  "tavin-storage": null,
  "tavin-projects": null,
});

/** The window at rest on the display: its place and size once they stop changing. */
function settled() {
  return waitForSteady(async () => {
    const w = await shownWindow();
    return { x: w.x, y: w.y, width: w.width, height: w.height };
  });
}

/** Waits until the window at rest passes `check`; gives its place and size. */
async function settledWhere(check, what) {
  let last;
  try {
    return await waitFor(
      async () => {
        last = await settled();
        return check(last) && last;
      },
      { what },
    );
  } catch (e) {
    throw new Error(`${e.message}; the window at rest: ${JSON.stringify(last)}`);
  }
}

/** A first start seeded as onboarded, once the welcome window has been sized and shown: a reload
 *  in the middle of that would leave the welcome screen's last size to the window. */
async function startOnboarded() {
  const app = await startApp();
  try {
    await shownWindow();
    await seedStorage(app, onboarded());
  } catch (e) {
    await app.delete();
    throw e;
  }
  return app;
}

/** Presses the real pointer at (x, y), moves it by (dx, dy) and lets go. */
function drag(x, y, dx, dy) {
  xdotool("mousemove", "--sync", x, y);
  xdotool("mousedown", 1);
  // In steps, as a hand does: the window manager follows the pointer's motion.
  for (let i = 1; i <= 5; i++) {
    xdotool("mousemove", "--sync", x + Math.round((dx * i) / 5), y + Math.round((dy * i) / 5));
  }
  xdotool("mouseup", 1);
}

/** Records the presses the page sees from now on, in window.__presses. */
async function recordPresses(app) {
  await app.execute(
    `if (!window.__presses) {
       document.addEventListener("mousedown", (e) => window.__presses.push([e.clientX, e.clientY]),
         true);
     }
     window.__presses = [];`,
  );
}

test("the border resizes the window from a corner and an edge, never below the minimum, and leaves clicks inside it to the page", async () => {
  const app = await startOnboarded();
  try {
    let w = await settledWhere((s) => s.width === 1200, "the window at 1200 x 800");
    // The bottom-right corner, 2 px inside: smaller by 150 x 100.
    drag(w.x + w.width - 2, w.y + w.height - 2, -150, -100);
    w = await settledWhere((s) => s.width !== 1200, "the corner drag to resize");
    assert.deepEqual([w.width, w.height], [1050, 700]);

    // The left edge, halfway down: the width alone changes, and the right side stays.
    const right = w.x + w.width;
    drag(w.x + 1, w.y + w.height / 2, -100, 40);
    w = await settledWhere((s) => s.width !== 1050, "the edge drag to resize");
    assert.deepEqual([w.width, w.height, w.x + w.width], [1150, 700, right]);

    // Far past the minimum of 800 x 600: the window stops there.
    drag(w.x + w.width - 2, w.y + w.height - 2, -700, -500);
    w = await settledWhere((s) => s.width !== 1150, "the drag past the minimum");
    assert.deepEqual([w.width, w.height], [800, 600]);
    const saved = await waitFor(
      async () => {
        const bounds = await app.execute(
          "return JSON.parse(localStorage.getItem('tavin-settings')).state.windowBounds;",
        );
        return bounds?.width === 800 && bounds;
      },
      { what: "the new bounds saved" },
    );
    assert.equal(saved.height, 600);

    // A press just inside the border reaches the page; one on the border does not (it starts a
    // resize, which Escape ends).
    await recordPresses(app);
    xdotool("mousemove", "--sync", w.x + w.width - 8, w.y + 300);
    xdotool("click", 1);
    await waitFor(() => app.execute("return window.__presses.length > 0;"), {
      what: "the press inside",
    });
    xdotool("mousemove", "--sync", w.x + w.width - 3, w.y + 300);
    xdotool("click", 1);
    xdotool("key", "Escape");
    assert.deepEqual(await app.execute("return window.__presses;"), [[w.width - 8, 300]]);
    assert.equal((await settled()).width, 800, "a click on the border resizes nothing");

    // Maximized, the window has no border: a press at its very edge is the page's.
    await invoke(app, "plugin:window|maximize");
    const full = await settledWhere((s) => s.width === SCREEN.width, "the maximized window");
    await recordPresses(app);
    xdotool("mousemove", "--sync", full.x + full.width - 2, full.y + 400);
    xdotool("click", 1);
    await waitFor(() => app.execute("return window.__presses.length === 1;"), {
      what: "the press at the maximized window's edge",
    });
  } finally {
    await app.delete();
  }
});

test("saved bounds larger than the screen, or absurd, open a whole window on the screen with a live page", async () => {
  // From a window that is not maximized, as every start is.
  const app = await startOnboarded();
  try {
    // Saved on a larger monitor: cut to the work area, wholly on the screen.
    await seedStorage(
      app,
      onboarded({ width: 2560, height: 1400, x: 300, y: 200, maximized: false }),
    );
    let w = await settledWhere((s) => s.width === SCREEN.width, "the window cut to the screen");
    assert.deepEqual(w, { x: 0, y: 0, ...SCREEN });

    // 40000 px: the settings check refuses the record and the default size, centred, is used.
    await seedStorage(
      app,
      onboarded({ width: 40000, height: 40000, x: 0, y: 0, maximized: false }),
    );
    w = await settledWhere((s) => s.width === 1200, "the default size");
    assert.deepEqual(w, { x: 100, y: 50, width: 1200, height: 800 });
    assert.equal(await app.execute("return document.documentElement.dataset.ready;"), "true");

    // Whatever reaches the native side is cut too, and the page keeps drawing.
    const set = await invoke(app, "set_window_bounds", {
      width: 40000,
      height: 1e9,
      center: false,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    });
    assert.deepEqual(set, { ok: null });
    w = await settledWhere((s) => s.width === SCREEN.width, "the window cut to the screen");
    assert.deepEqual(w, { x: 0, y: 0, ...SCREEN });
    assert.ok(
      await app.execute("return document.querySelector('[data-testid=\"titlebar\"]') !== null;"),
    );
  } finally {
    await app.delete();
  }
});

test("three new windows cascade from the last one opened, on the screen", async () => {
  const app = await startOnboarded();
  try {
    await settledWhere((s) => s.width === 1200, "the main window at 1200 x 800");
    const button = '[data-testid="titlebar"] button[aria-label="New window"]';
    for (let i = 0; i < 3; i++) {
      await app.execute(`document.querySelector(arguments[0]).click();`, button);
      await waitFor(() => appWindows().filter((w) => w.mapped).length === i + 2, {
        what: `new window ${i + 1} on the screen`,
      });
    }
    const places = await waitForSteady(() =>
      appWindows()
        .filter((w) => w.mapped)
        .map((w) => {
          const info = execFileSync("xwininfo", ["-id", w.id], { encoding: "utf8" });
          const x = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]);
          const y = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]);
          return { x, y, right: x + w.width, bottom: y + w.height };
        }),
    );
    const keys = new Set(places.map((p) => `${p.x},${p.y}`));
    assert.equal(keys.size, 4, JSON.stringify(places));
    for (const p of places) {
      assert.ok(p.x >= 0 && p.y >= 0 && p.right <= SCREEN.width && p.bottom <= SCREEN.height, p);
    }
  } finally {
    await app.delete();
  }
});

/** This suite's page processes: web processes run with this suite's home folder. */
function webProcesses() {
  const home = `HOME=${process.env.HOME}`;
  return readdirSync("/proc")
    .filter((pid) => /^\d+$/.test(pid))
    .filter((pid) => {
      try {
        return (
          /\/WebKitWebProcess$/.test(readlinkSync(`/proc/${pid}/exe`)) &&
          readFileSync(`/proc/${pid}/environ`, "latin1").split("\0").includes(home) &&
          !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, "utf8"))
        );
      } catch {
        return false;
      }
    })
    .map(Number);
}

// Where a page draws a marker the size of the window: a red one before its process ends.
const MARK = `const mark = document.createElement("div");
  mark.style.cssText = "position:fixed;inset:0;z-index:99999;background:#ff0000";
  document.body.append(mark);`;

/** Whether the window on the display shows the red marker, read from a screenshot's middle. */
function showsMarker() {
  const file = join(TMP, "crash.png");
  screenshotWindow(file);
  const pixel = execFileSync(
    "convert",
    [
      file,
      "-gravity",
      "center",
      "-crop",
      "1x1+0+0",
      "-format",
      "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]",
      "info:",
    ],
    { encoding: "utf8", timeout: 10000 },
  );
  return pixel.trim() === "255,0,0";
}

/**
 * Ends the page's process as a crash would and waits for the new one. The automation session goes
 * with the old page, so the new page is seen on the display.
 */
async function crash({ reloads = true } = {}) {
  const pids = webProcesses();
  assert.equal(pids.length, 1, `web processes ${pids}`);
  process.kill(pids[0], "SIGKILL");
  if (!reloads) return;
  await waitFor(() => webProcesses().some((pid) => pid !== pids[0]), {
    timeoutMs: 20000,
    what: "a new page process",
  });
}

test("a page process that ends is reloaded with its folder; ending again soon asks, reload or close", async () => {
  const folder = join(TMP, "crash-project");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "README.md"), "# Read me\n");
  // The notice after the first end, Reload after the second; the third finds no answer: close.
  writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "true\ntrue\n");
  const app = await startApp();
  try {
    await seedStorage(app, returningUser(folder));
    const readme = join(folder, "README.md");
    await waitFor(
      () =>
        app.execute(
          "return document.querySelector(arguments[0]) !== null;",
          `[data-path="${readme}"]`,
        ),
      { what: "the folder's tree" },
    );
    await app.execute(MARK);
    await waitFor(showsMarker, { what: "the marker on the display" });
    await crash();
    await waitFor(() => !showsMarker(), { timeoutMs: 20000, what: "the reloaded page drawn" });
    // Ending again soon: Reload is answered and the page comes back once more.
    await crash();
    await waitFor(() => webProcesses().length === 1, { what: "one page process" });
    assert.equal(appWindows().filter((w) => w.mapped).length, 1);
    // A third time, with no answer left: the window closes.
    await crash({ reloads: false });
    await waitFor(() => appWindows().length === 0, {
      timeoutMs: 15000,
      what: "the window to close",
    });
  } finally {
    await app.delete().catch(() => {});
    writeFileSync(process.env.TAVIN_DIALOG_ANSWERS, "");
  }
});

test("a close asked for while the notice of a page's end is open is taken once the notice goes", async () => {
  const folder = join(TMP, "notice-project");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, "README.md"), "# Read me\n");
  // The real dialogs, answered with the real keyboard.
  const run = launcher("notice", { TAVIN_DIALOG_ANSWERS: "" });
  const app = await startApp(run.script);
  try {
    await seedStorage(app, returningUser(folder));
    await waitFor(
      () =>
        app.execute(
          "return document.querySelector(arguments[0]) !== null;",
          `[data-path="${join(folder, "README.md")}"]`,
        ),
      { what: "the folder's tree" },
    );
    const main = appWindows().find((w) => w.mapped);
    await crash();
    const notice = await waitFor(() => appWindows().find((w) => w.mapped && w.id !== main.id), {
      timeoutMs: 20000,
      what: "the notice over the window",
    });
    // Closed from outside, as a taskbar's close does, while the notice is open.
    execFileSync("wmctrl", ["-i", "-c", main.id], { timeout: 10000 });
    await new Promise((r) => setTimeout(r, 1000));
    assert.ok(
      appWindows().some((w) => w.id === main.id && w.mapped),
      "the window under the notice",
    );
    // The notice goes: the close is handed to the reloaded page, which closes the window.
    xdotool("windowactivate", "--sync", notice.id);
    xdotool("key", "--clearmodifiers", "Return");
    await waitFor(() => !running(run.pid()), {
      timeoutMs: 15000,
      what: "the window to close after the notice, and the program to end",
    });
  } finally {
    await app.delete().catch(() => {});
  }
});
