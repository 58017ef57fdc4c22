// The large-data-files benchmark; run through bench/datafiles/run.sh. For a 200,000-line log, a
// 100,000-row CSV, a 20 MB JSON, the like minified to one 4.9 MB line and a minified script of one
// 5 MB line: the time from opening the file to its first rows drawn and the longest the window
// went without a frame meanwhile, beside the time to read the same file through the bridge and the
// longest gap between frames during that read alone (medians of a few runs in one session). Then
// the CSV grid scrolled a wheel step a frame, a narrow table and exports of 100 and 200 columns,
// beside a plain element of its size. Then the time from a real key press to the frame that shows
// it in the code editor, with a 5 MB code file, a 5 MB Markdown source and a small file.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { execFileSync } from "node:child_process";
import {
  TMP,
  appWindows,
  returningUser,
  seedStorage,
  startApp,
  waitFor,
} from "../../tests/e2e/lib/harness.mjs";
import { loadAverage as load, median, READ_WATCHING_FRAMES, timeRead } from "../lib/page.mjs";
import { focusWindow, keys } from "../../tests/e2e/lib/keyboard.mjs";
import { largeMarkdown } from "../markdown/document.mjs";
import {
  codeText,
  largeCsv,
  largeJson,
  largeLog,
  minifiedBundle,
  minifiedJson,
  wideCsv,
} from "./files.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 5);
const KEYS = Number(process.env.TAVIN_BENCH_KEYS ?? 30);
// Any of "open", "settling", "scroll" and "typing" (the default: all but "settling").
const PARTS = (process.env.TAVIN_BENCH_PARTS ?? "open,scroll,typing").split(",");
const folder = join(TMP, "datafiles-bench");
// TAVIN_BENCH_FILES: only the files named (a comma-separated list), of the parts run.
const ONLY = process.env.TAVIN_BENCH_FILES?.split(",");
const chosen = (file) => !ONLY || ONLY.includes(file.name);

// TAVIN_BENCH_SMALL: small files, only to show that the benchmark runs (the JSON still above
// the size read in slices).
const SMALL = !!process.env.TAVIN_BENCH_SMALL;
const FILES = [
  { name: "app.log", make: () => largeLog(SMALL ? 2000 : 200000), rows: ".log-line" },
  { name: "orders.csv", make: () => largeCsv(SMALL ? 1000 : 100000), rows: ".csv-table tbody td" },
  {
    name: "items.json",
    make: () => largeJson((SMALL ? 1.5 : 20) * 1048576),
    rows: ".data-tree-row",
  },
  {
    name: "items.min.json",
    make: () => minifiedJson((SMALL ? 1.5 : 4.9) * 1048576),
    rows: ".data-tree-row",
  },
  // Shown once its rows are coloured: the highlighting of the one line comes after its text.
  {
    name: "bundle.min.js",
    make: () => minifiedBundle((SMALL ? 0.0625 : 5) * 1048576),
    rows: ".code-body code.hljs > span:not(:empty)",
  },
];
// Each shown first in its viewer (the selector), then edited.
const EDITED = [
  { name: "big.ts", make: () => codeText((SMALL ? 0.0625 : 5) * 1048576), shown: ".code-viewer" },
  { name: "small.ts", make: () => codeText(2048), shown: ".code-viewer" },
  {
    name: "big.md",
    make: () => largeMarkdown((SMALL ? 0.0625 : 5) * 1048576),
    shown: ".markdown-preview [data-drawn] h2",
  },
];
const TYPING_GOAL_MS = 50;

const ms = (x) => `${x.toFixed(0)} ms`;

// Opens the file from the tree and times it to the frame after its first rows are in the page;
// the frames are watched from the double click until a while after that, so work left for later
// counts too.
const OPEN = `
  const [treeRow, rows, watchMs = 1000] = arguments;
  window.__benchOpen = null;
  // The longest gap until a second after the rows are shown, and in the whole watch.
  let early = 0;
  let longest = 0;
  let last = performance.now();
  let watchUntil = Infinity;
  const frame = (now) => {
    longest = Math.max(longest, now - last);
    if (shown === null || shown < 0 || now < start + shown + 1000) early = Math.max(early, now - last);
    last = now;
    if (now < watchUntil) requestAnimationFrame(frame);
    else window.__benchOpen = { shown, longestGap: early, longestLater: longest };
  };
  requestAnimationFrame(frame);
  const start = performance.now();
  let shown = null;
  const check = () => {
    if (shown !== null || !document.querySelector(".content-panel " + rows)) return;
    shown = -1;
    observer.disconnect();
    requestAnimationFrame(() => {
      shown = performance.now() - start;
      watchUntil = performance.now() + watchMs;
    });
  };
  const observer = new MutationObserver(check);
  observer.observe(document.body, { subtree: true, childList: true });
  document.querySelector(treeRow).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`;

// Times every key pressed in the editor: from its keydown to the first task after the frame that
// shows the changed line.
const WATCH_KEYS = `
  window.__benchKeys = [];
  const lines = document.querySelector(".monaco-editor .view-lines");
  let changed = 0;
  new MutationObserver(() => { changed = performance.now(); })
    .observe(lines, { subtree: true, childList: true, characterData: true });
  window.addEventListener("keydown", (event) => {
    const t0 = performance.now();
    const tick = () => requestAnimationFrame(() => setTimeout(() => {
      if (changed >= t0) window.__benchKeys.push(performance.now() - t0);
      else tick();
    }, 0));
    tick();
  }, true);`;

const openTree = (app, path) =>
  app.execute(
    `document.querySelector(arguments[0]).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
    `.file-tree-item[data-path="${path}"]`,
  );

async function closeActiveTab(app) {
  await app.execute(
    `window.dispatchEvent(new KeyboardEvent("keydown", { key: "w", ctrlKey: true, bubbles: true }));`,
  );
  await waitFor(
    async () =>
      !(await app.execute(
        "return !!document.querySelector('.content-panel .log-line, .content-panel .csv-table, .content-panel .data-tree-row, .content-panel .monaco-editor, .content-panel .code-viewer');",
      )),
    {
      what: "the tab closed",
    },
  );
}

async function timeOpening(app, file) {
  const path = join(folder, file.name);
  const reads = [];
  const opens = [];
  for (let i = 0; i < RUNS; i++) {
    reads.push(await timeRead(app, READ_WATCHING_FRAMES, path));
    await app.execute(OPEN, `.file-tree-item[data-path="${path}"]`, file.rows);
    opens.push(
      await waitFor(() => app.execute("return window.__benchOpen;"), {
        timeoutMs: 120000,
        intervalMs: 100,
        what: `${file.name} shown`,
      }),
    );
    if (process.env.TAVIN_BENCH_SHOTS && i === 0) {
      const shot = await app.request("GET", "/screenshot");
      writeFileSync(
        join(process.env.TAVIN_BENCH_SHOTS, `open-${file.name}.png`),
        Buffer.from(shot, "base64"),
      );
    }
    await closeActiveTab(app);
  }
  const read = median(reads.map((r) => r.ms));
  const readGap = median(reads.map((r) => r.longestGap));
  const shown = median(opens.map((o) => o.shown));
  const gap = median(opens.map((o) => o.longestGap));
  const worst = Math.max(...opens.map((o) => o.longestGap));
  console.log(
    `${file.name}: open to shown ${ms(shown)}, read through the bridge ${ms(read)}: ` +
      `${(shown / read).toFixed(2)}x the read (goal <= 2); longest time without a frame ` +
      `${ms(gap)} (goal <= 200 ms; the worst round ${ms(worst)}), ${(gap / readGap).toFixed(2)}x ` +
      `the read's own ` +
      `${ms(readGap)} (medians of ${RUNS} alternated rounds; ${load()})`,
  );
}

// Tables scrolled: the narrow one above and two wide exports, down and, for the wide ones, across.
const SCROLLED = [
  { ...FILES[1], what: `${SMALL ? 1000 : 100000} rows x 8 columns`, across: false },
  {
    name: "wide100.csv",
    make: () => wideCsv(SMALL ? 1000 : 100000, 100),
    what: `${SMALL ? 1000 : 100000} rows x 100 columns`,
    across: true,
  },
  {
    name: "wide200.csv",
    make: () => wideCsv(SMALL ? 500 : 50000, 200),
    what: `${SMALL ? 500 : 50000} rows x 200 columns`,
    across: true,
  },
];

// Scrolls the CSV grid a wheel step (120 px) a frame, down or across (and back from an end), for
// FRAMES frames or FRAME_BUDGET_MS, whichever comes first: the median frame time and the slowest
// in ten. With a true argument the same
// over a plain scrolling element laid over the grid, holding nothing but the grid's size: what a
// frame costs the machine at this moment, the reference.
// The tiny corpus scrolls for fewer frames: under load a software-drawn frame may take 100 ms.
const FRAMES = SMALL ? 30 : 300;
// Within the driver's 30 s for a script, even at a few seconds a frame.
const FRAME_BUDGET_MS = 15000;
const SCROLL_GRID = `
  const [plain, across, done] = arguments;
  let area = document.querySelector(".content-panel .csv-table");
  if (plain) {
    const box = area.getBoundingClientRect();
    const cover = document.createElement("div");
    cover.style.cssText = "position:fixed;overflow:auto;z-index:5000;background:#fff;left:" +
      box.left + "px;top:" + box.top + "px;width:" + box.width + "px;height:" + box.height + "px";
    const tall = document.createElement("div");
    tall.style.height = area.scrollHeight + "px";
    tall.style.width = area.scrollWidth + "px";
    tall.style.background = "repeating-linear-gradient(" + (across ? "90deg, " : "") +
      "#fff 0 20px, #eee 20px 40px)";
    cover.appendChild(tall);
    document.body.appendChild(cover);
    area = cover;
  }
  const times = [];
  let way = 1;
  const t0 = performance.now();
  let last = t0;
  const step = (now) => {
    times.push(now - last);
    last = now;
    // Back from either end: a wide table is across in a few dozen steps.
    const was = across ? area.scrollLeft : area.scrollTop;
    for (let tries = 0; tries < 2; tries++) {
      if (across) area.scrollLeft += way * 120;
      else area.scrollTop += way * 120;
      if ((across ? area.scrollLeft : area.scrollTop) !== was) break;
      way = -way;
    }
    if (times.length < ${FRAMES} && now - t0 < ${FRAME_BUDGET_MS}) requestAnimationFrame(step);
    else {
      if (plain) area.remove();
      const sorted = times.slice(1).sort((a, b) => a - b);
      done({
        median: sorted[Math.floor(sorted.length / 2)],
        p90: sorted[Math.floor(sorted.length * 0.9)],
        frames: sorted.length,
      });
    }
  };
  requestAnimationFrame(step);`;

async function timeGridScrolling(app, file) {
  const path = join(folder, file.name);
  await openTree(app, path);
  await waitFor(
    () => app.execute("return !!document.querySelector('.content-panel .csv-table td');"),
    {
      timeoutMs: 120000,
      what: `${file.name} shown`,
    },
  );
  const directions = file.across ? [false, true] : [false];
  for (const across of directions) {
    const grid = [];
    const plain = [];
    // Alternated rounds, so both see the same load.
    for (let i = 0; i < RUNS; i++) {
      await app.execute(
        "const t = document.querySelector('.content-panel .csv-table'); t.scrollTop = 0; t.scrollLeft = 0;",
      );
      grid.push(await app.executeAsync(SCROLL_GRID, false, across));
      plain.push(await app.executeAsync(SCROLL_GRID, true, across));
    }
    const frame = median(grid.map((g) => g.median));
    const reference = median(plain.map((p) => p.median));
    const frames = Math.min(...grid.map((g) => g.frames));
    // One frame in ten: a slow frame every few steps leaves the median as it was.
    const slow = median(grid.map((g) => g.p90));
    const slowReference = median(plain.map((p) => p.p90));
    console.log(
      `${file.name} (${file.what}): scrolling the grid ${across ? "across" : "down"}, median frame ` +
        `${ms(frame)} (${frame <= 17 ? "within" : "OVER"} the goal of 17 ms), a plain element of ` +
        `the same size ${ms(reference)}: ${(frame / reference).toFixed(2)}x; the slowest frame ` +
        `in ten ${ms(slow)}, the plain element's ${ms(slowReference)} (medians of ${RUNS} ` +
        `alternated runs of ${frames}+ frames; ${load()})`,
    );
  }
  await closeActiveTab(app);
}

// The one-line JSON opened about when the scripts loaded ahead come due (they wait for the page to
// settle, then for an idle moment): the longest gap between frames until a second after its first
// rows, and until 8 s after them, the program started afresh for each round.
const SETTLED_OPEN_MS = 5800;
async function timeOpeningAfterStart(file) {
  const path = join(folder, file.name);
  const opens = [];
  for (let i = 0; i < RUNS; i++) {
    const app = await startApp();
    try {
      await seedStorage(app, returningUser(folder));
      await waitFor(
        () =>
          app.execute(`return !!document.querySelector('.file-tree-item[data-path="${path}"]');`),
        {
          what: "the folder's tree",
        },
      );
      await new Promise((r) => setTimeout(r, SETTLED_OPEN_MS));
      await app.execute(OPEN, `.file-tree-item[data-path="${path}"]`, file.rows, 8000);
      opens.push(
        await waitFor(() => app.execute("return window.__benchOpen;"), {
          timeoutMs: 120000,
          intervalMs: 100,
          what: `${file.name} shown`,
        }),
      );
    } finally {
      await app.delete();
    }
  }
  const range = (xs) => `${ms(Math.min(...xs))}-${ms(Math.max(...xs))}`;
  console.log(
    `${file.name} opened ${SETTLED_OPEN_MS} ms after the page was ready: longest time without a ` +
      `frame until a second after shown ${range(opens.map((o) => o.longestGap))}, until 8 s ` +
      `after ${range(opens.map((o) => o.longestLater))} (${RUNS} rounds; ${load()})`,
  );
}

async function timeTyping(app, file) {
  const path = join(folder, file.name);
  await openTree(app, path);
  await waitFor(
    () =>
      app.execute("return !!document.querySelector(arguments[0]);", `.content-panel ${file.shown}`),
    { timeoutMs: 300000, what: `${file.name} shown` },
  );
  keys("ctrl+e");
  await waitFor(
    () => app.execute("return !!document.querySelector('.monaco-editor .view-lines .view-line');"),
    { timeoutMs: 60000, what: "the editor" },
  );
  await new Promise((r) => setTimeout(r, 1000));
  // Into the text with a real click, as a person would, wherever the focus went meanwhile.
  const box = await app.execute(
    `const r = document.querySelector(".monaco-editor .view-lines").getBoundingClientRect();
     return { x: Math.round(r.left + 200), y: Math.round(r.top + 60) };`,
  );
  const window = appWindows().find((w) => w.mapped);
  execFileSync("xdotool", [
    "mousemove",
    "--window",
    window.id,
    String(box.x),
    String(box.y),
    "click",
    "1",
  ]);
  await waitFor(() => app.execute(`return !!document.activeElement?.closest(".monaco-editor");`), {
    what: "the editor with the keyboard focus",
  });
  await app.execute(WATCH_KEYS);
  // One key at a time, far enough apart that each is timed alone.
  for (let i = 0; i < KEYS; i++) {
    keys(i % 6 === 5 ? "space" : "x");
    await new Promise((r) => setTimeout(r, 150));
  }
  let status = "";
  const times = await waitFor(
    async () => {
      const t = await app.execute("return window.__benchKeys;");
      const focus = await app.execute("return document.activeElement?.className;");
      status = `${t.length} of ${KEYS} keys drawn, the focus on "${focus}"`;
      return t.length >= KEYS ? t : false;
    },
    { timeoutMs: 60000, what: "the keys drawn" },
  ).catch((e) => {
    throw new Error(`${e.message}: ${status}`);
  });
  if (process.env.TAVIN_BENCH_SHOTS) {
    const shot = await app.request("GET", "/screenshot");
    writeFileSync(
      join(process.env.TAVIN_BENCH_SHOTS, `typed-${file.name}.png`),
      Buffer.from(shot, "base64"),
    );
  }
  keys("Escape");
  console.log(`  ${file.name}: ${times.map((t) => t.toFixed(0)).join(" ")} ms`);
  return median(times);
}

async function main() {
  mkdirSync(folder, { recursive: true });
  for (const file of [...FILES, ...SCROLLED.slice(1), ...EDITED])
    writeFileSync(join(folder, file.name), file.make());
  // Each round in a program of its own, started before any other.
  if (PARTS.includes("settling"))
    await timeOpeningAfterStart(FILES.find((file) => file.name === "items.min.json"));
  const app = await startApp();
  try {
    await seedStorage(app, returningUser(folder));
    await waitFor(() => app.execute("return !!document.querySelector('.main-layout');"), {
      what: "the main layout",
    });
    if (PARTS.includes("open"))
      for (const file of FILES.filter(chosen)) await timeOpening(app, file);
    if (PARTS.includes("scroll"))
      for (const file of SCROLLED.filter(chosen)) await timeGridScrolling(app, file);
    if (!PARTS.includes("typing")) return;

    if ((await app.execute("return document.visibilityState;")) === "hidden") {
      console.log("typing: skipped, the window cannot be shown");
      return;
    }
    await focusWindow();
    // The small file first: leaving the big one's edit mode draws its whole text again.
    const small = await timeTyping(app, EDITED[1]);
    const big = await timeTyping(app, EDITED[0]);
    const markdown = await timeTyping(app, EDITED[2]);
    const within = (x) => (x < TYPING_GOAL_MS ? "within" : "OVER");
    console.log(
      `typing in the code editor, key to frame (medians of ${KEYS}; ${load()}): ` +
        `5 MB Markdown source ${ms(markdown)} (${within(markdown)} the goal of ${TYPING_GOAL_MS} ms), ` +
        `5 MB code ${ms(big)} (${within(big)}), 2 KB code ${ms(small)}: ` +
        `${(markdown / small).toFixed(2)}x and ${(big / small).toFixed(2)}x the small file`,
    );
  } finally {
    await app.delete();
  }
}

await main();
