// Shared steps of the end-to-end suites: start the program through WebDriver, wait for the
// page, call commands through the page's bridge, and look at the X windows.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, readlinkSync } from "node:fs";
import { newSession } from "./webdriver.mjs";

export const BINARY = process.env.TAVIN_BIN;
export const WEBDRIVER = process.env.TAVIN_WEBDRIVER;
export const TMP = process.env.TAVIN_E2E_TMP;

if (!BINARY || !WEBDRIVER || !TMP) {
  throw new Error("run the end-to-end suites through tests/e2e/run.sh");
}

export async function waitFor(
  probe,
  { timeoutMs = 15000, intervalMs = 50, what = "condition" } = {},
) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    try {
      last = await probe();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    await new Promise((r) => setTimeout(r, intervalMs));
  }
  throw new Error(`timed out waiting for ${what} (last: ${last})`);
}

// Waits until `probe` gives the same value on three polls in a row, `intervalMs` apart: a layout,
// a scroll or a window that has come to rest. Returns that value.
export async function waitForSteady(probe, { intervalMs = 100, ...options } = {}) {
  let last;
  let same = 0;
  const value = await waitFor(
    async () => {
      const now = JSON.stringify(await probe());
      same = now === last ? same + 1 : 0;
      last = now;
      return same >= 2;
    },
    { intervalMs, ...options },
  );
  return value && JSON.parse(last);
}

// The version the page's settings store writes, read from its source: seeded settings carry it,
// so the page migrates nothing.
const migrationSource = readFileSync(
  new URL("../../../web/shell/stores/settingsMigration.ts", import.meta.url),
  "utf8",
);
export const SETTINGS_VERSION = Number(/SETTINGS_VERSION = (\d+)/.exec(migrationSource)[1]);

// Local storage records as the page's stores write them.
export const settingsRecord = (state) => ({ state, version: SETTINGS_VERSION });
export const storageRecord = (state) => ({ state, version: 0 });

// A returning user's records: onboarding done, no usage data sent, `folder` open in a fresh
// layout, and no saved projects.
export const returningUser = (folder) => ({
  "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
  "tavin-storage": storageRecord({
    selectedFolder: folder,
    sidebarWidth: 280,
    sidebarCollapsed: false,
    lastSessionFolder: null,
  }),
  "tavin-projects": null,
});

export function waitForReady(session, timeoutMs = 15000) {
  return waitFor(
    () => session.execute("return document.documentElement.getAttribute('data-ready') === 'true';"),
    { timeoutMs, what: "the page's ready flag" },
  );
}

// Reloads the page and waits for the new one; the old page's ready flag goes first.
export async function reload(session) {
  await session.execute(
    "document.documentElement.removeAttribute('data-ready'); location.reload();",
  );
  await waitForReady(session);
}

// Writes `entries` (storage key to record; null removes the key) into local storage, then
// reloads, so the page starts from them. The old page may still be finishing its start (a folder
// it reopened, say) and would write its own records over them: its storage is shut first.
export async function seedStorage(session, entries) {
  await session.execute(
    `for (const [key, value] of Object.entries(arguments[0])) {
       if (value === null) localStorage.removeItem(key);
       else localStorage.setItem(key, JSON.stringify(value));
     }
     Storage.prototype.setItem = () => {};
     Storage.prototype.removeItem = () => {};
     Storage.prototype.clear = () => {};`,
    entries,
  );
  await reload(session);
}

// Starts the program (or a launcher that runs it) and waits until its page is ready.
export async function startApp(binary = BINARY) {
  const session = await newSession(WEBDRIVER, { binary });
  try {
    await waitForReady(session);
  } catch (e) {
    await session.delete();
    throw e;
  }
  return session;
}

// This suite's processes of the program: the program itself and its web processes, told from
// other suites' by the home folder each suite gets. A zombie waiting for its parent has ended.
function programProcesses() {
  const home = `HOME=${process.env.HOME}`;
  const found = [];
  for (const pid of readdirSync("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const exe = readlinkSync(`/proc/${pid}/exe`);
      if (exe !== BINARY && !/\/WebKit(Web|Network|GPU)Process$/.test(exe)) continue;
      if (!readFileSync(`/proc/${pid}/environ`, "latin1").split("\0").includes(home)) continue;
      if (/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, "utf8"))) continue;
      found.push(Number(pid));
    } catch {
      // Ended meanwhile, or not ours to read.
    }
  }
  return found;
}

// Waits until the program that a deleted session ran has ended with all its web processes, so
// what it wrote to local storage is on disk for the next start.
export function waitForExit() {
  return waitFor(() => programProcesses().length === 0, {
    what: "the program and its web processes to end",
  });
}

// Starts the program as on a first start: nothing left in local storage by an earlier suite.
export async function startFresh() {
  const first = await startApp();
  try {
    await first.execute("localStorage.clear();");
  } finally {
    await first.delete();
  }
  await waitForExit();
  return startApp();
}

// Calls a command as the page does: the reply or the rejection value, parsed from JSON text.
export function invoke(session, cmd, args = {}) {
  return session.executeAsync(
    `const [cmd, argsJson, done] = arguments;
     // A text value arrives as the string itself, in { text }.
     const parse = (t) => {
       if (typeof t === "object") return t.text;
       try { return JSON.parse(t); } catch { return t; }
     };
     window.__TAVIN__.invoke(cmd, argsJson).then(
       (reply) => done({ ok: parse(reply) }),
       (rejection) => done({
         err: typeof rejection === "string" ? parse(rejection) : String(rejection),
         rawType: typeof rejection,
         isError: rejection instanceof Error,
       }),
     );`,
    cmd,
    JSON.stringify(args),
  );
}

function run(cmd, args) {
  return execFileSync(cmd, args, { encoding: "utf8", timeout: 10000 }).trim();
}

// The program's top-level X windows titled exactly "Tavin", with their geometry and state.
export function appWindows() {
  let ids = [];
  try {
    ids = run("xdotool", ["search", "--name", "Tavin"]).split("\n").filter(Boolean);
  } catch {
    return [];
  }
  const windows = [];
  for (const id of ids) {
    const props = run("xprop", ["-id", id, "WM_NAME", "_MOTIF_WM_HINTS"]);
    const name = /WM_NAME\([^)]*\) = "(.*)"/.exec(props)?.[1];
    if (name !== "Tavin") continue;
    const info = run("xwininfo", ["-id", id]);
    const motif = /_MOTIF_WM_HINTS\([^)]*\) = (.*)/.exec(props)?.[1]?.split(", ").map(Number);
    windows.push({
      id,
      width: Number(/Width: (\d+)/.exec(info)?.[1]),
      height: Number(/Height: (\d+)/.exec(info)?.[1]),
      mapped: /Map State: IsViewable/.test(info),
      // Flag 2 says the decorations field is set; 0 there means no frame or title bar.
      decorated: !(motif && motif[0] & 2 && motif[2] === 0),
    });
  }
  return windows;
}

// The program's window as it is on the display, written to `file` as PNG; pixel (x, y) is the
// page's point (x, y). WebKit's own screenshot waits for a composited frame, which its CPU
// renderer (used where GL would run in software) never makes.
export function screenshotWindow(file) {
  const shown = appWindows().filter((w) => w.mapped);
  if (shown.length !== 1) throw new Error(`${shown.length} program windows on the display`);
  execFileSync("import", ["-window", shown[0].id, file], { timeout: 10000 });
  return file;
}
