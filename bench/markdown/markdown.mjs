// The large-Markdown benchmark; run through bench/markdown/run.sh. For a 1 MB and a 5 MB document:
// the time from opening the file to its first screen and to the whole document rendered, the
// longest the window went without a frame meanwhile (and the longest once the text was in the
// page, beside the read's own), the frame times while scrolling it and the page process's
// memory (as the last piece is drawn and a few seconds later), beside the time to read the same
// file through the bridge. Then, from the largest document's first screen, a jump to its last
// contents entry and a scroll to its middle; a 40 KB README with math and code; and a 2.4 MB
// document with a <div> never closed at its top beside the same text without it. Each figure is
// printed with its goal.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  TMP,
  returningUser,
  seedStorage,
  screenshotWindow,
  startApp,
  waitFor,
} from "../../tests/e2e/lib/harness.mjs";
import {
  loadAverage as load,
  median,
  READ_THROUGH_BRIDGE,
  READ_WATCHING_FRAMES,
  timeRead,
} from "../lib/page.mjs";
import { pssOf } from "../lib/processes.mjs";
import { largeMarkdown, readmeMarkdown } from "./document.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 5);
const SIZES_MB = (process.env.TAVIN_BENCH_SIZES ?? "1,5").split(",").map(Number);
// Any of "large" (the documents of SIZES_MB, and the scrolling beside a small one), "jumps",
// "readme" and "html" (the default: all four).
const PARTS = (process.env.TAVIN_BENCH_PARTS ?? "large,jumps,readme,html").split(",");
const folder = join(TMP, "markdown-bench");
// Below the size that is rendered in pieces (once its code fences are gone).
const SMALL_KB = 48;

const ms = (x) => `${x.toFixed(0)} ms`;
// The goals: the first screen, the longest time without a frame, the page process's memory and
// the median frame while scrolling.
const GOAL_FIRST_MS = 500;
const GOAL_GAP_MS = 100;
const GOAL_PAGE_MIB = 400;
const GOAL_SCROLL_MS = 20;
const within = (value, goal) => (value < goal ? "within" : "OVER");

// Opens the file from the tree; times the first screen drawn (the view filled with rendered
// text, or all of it drawn) and the last piece drawn, and watches the frames in between: the
// longest gap of all, and the longest of those that began once the viewer was in the page with
// the text (the read and its reply's delivery come before).
const OPEN = `
  const [selector, pieced] = arguments;
  const done = (result) => { window.__benchOpen = result; };
  window.__benchOpen = null;
  const gaps = [];
  const start = performance.now();
  let first = null;
  let textIn = Infinity;
  // The document shown before, if any.
  const before = document.querySelector(".markdown-preview");
  const shown = () => {
    const preview = document.querySelector(".markdown-preview");
    return preview && preview !== before ? preview : null;
  };
  const busy = (preview) => preview.hasAttribute("aria-busy") || !!preview.querySelector("[aria-busy]");
  // Drawn whole, or drawn down to the view's end (a piece still being drawn keeps its room).
  const filled = (preview) => {
    if (!preview.querySelector("h1, h2")) return false;
    const drawn = preview.querySelectorAll("[data-drawn]");
    if (drawn.length === 0 || !busy(preview)) return true;
    let area = preview.parentElement;
    while (area && area.scrollHeight <= area.clientHeight + 10) area = area.parentElement;
    const end = area ? Math.min(area.getBoundingClientRect().bottom, innerHeight) : innerHeight;
    const last = drawn[drawn.length - 1].lastElementChild;
    return !!last && last.getBoundingClientRect().bottom >= end;
  };
  let last = performance.now();
  let watching = true;
  const frame = (now) => {
    gaps.push([last, now - last]);
    last = now;
    const preview = shown();
    if (first === null && preview && filled(preview)) first = now - start;
    if (watching) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const check = () => {
    const preview = shown();
    if (!preview) return;
    if (textIn === Infinity) textIn = performance.now();
    if (!busy(preview) && preview.querySelector("h1, h2") && (!pieced || preview.querySelector("[data-piece]"))) {
      observer.disconnect();
      requestAnimationFrame(() => {
        watching = false;
        const longest = (list) => Math.max(0, ...list.map(([, gap]) => gap));
        done({
          first: first ?? performance.now() - start,
          whole: performance.now() - start,
          longestGap: longest(gaps),
          longestAfterText: longest(gaps.filter(([at]) => at >= textIn)),
        });
      });
    }
  };
  const observer = new MutationObserver(check);
  observer.observe(document.body, { subtree: true, childList: true, attributes: true });
  document.querySelector(selector).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`;

// Scrolls the document's own scroll area a wheel step (120 px) a frame and returns the median
// frame time.
const SCROLL = `
  const done = (result) => { window.__benchScroll = result; };
  window.__benchScroll = "pending";
  const preview = document.querySelector(".markdown-preview");
  let area = preview.closest(".themed-content") ?? preview.parentElement;
  while (area && area.scrollHeight <= area.clientHeight + 10) area = area.parentElement;
  if (!area) { done(null); return; }
  const times = [];
  let last = performance.now();
  let n = 0;
  const step = (now) => {
    times.push(now - last);
    last = now;
    area.scrollTop += 120;
    if (++n < 300) requestAnimationFrame(step);
    else done(times.slice(1).sort((a, b) => a - b)[Math.floor(times.length / 2)]);
  };
  requestAnimationFrame(step);`;

// After a document's first screen, while its pieces are still being made: from a click on the
// contents panel's last entry to that heading rendered in view.
const JUMP = `
  const [title] = arguments;
  window.__benchJump = null;
  const toc = document.querySelector("aside.toc-sidebar");
  toc.scrollTop = toc.scrollHeight;
  const click = () => {
    const button = [...toc.querySelectorAll("button")].find((b) => b.title === title);
    if (!button) return requestAnimationFrame(click);
    const start = performance.now();
    button.click();
    const check = () => {
      const h = [...document.querySelectorAll(".markdown-preview [data-drawn] h2")].find(
        (e) => e.textContent === title,
      );
      const r = h?.getBoundingClientRect();
      if (r && r.top >= 0 && r.top < innerHeight) window.__benchJump = performance.now() - start;
      else requestAnimationFrame(check);
    };
    requestAnimationFrame(check);
  };
  requestAnimationFrame(click);`;

// The same from setting the document's scroll area to its middle to a heading rendered in view.
const MIDDLE = `
  window.__benchJump = null;
  const area = document.querySelector(".themed-content");
  const start = performance.now();
  area.scrollTop = (area.scrollHeight - area.clientHeight) / 2;
  const check = () => {
    const inView = [...document.querySelectorAll(".markdown-preview [data-drawn] h2")].some((h) => {
      const r = h.getBoundingClientRect();
      return r.bottom > 0 && r.top < innerHeight;
    });
    if (inView) window.__benchJump = performance.now() - start;
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);`;

// Closes the document shown, so the next one opened gets a viewer of its own (one opened over
// it may take over the same viewer, which the timings would not see).
async function closeTab(app) {
  await app.execute(
    `window.dispatchEvent(new KeyboardEvent("keydown", { key: "w", ctrlKey: true, bubbles: true }));`,
  );
  await waitFor(
    async () => !(await app.execute("return !!document.querySelector('.markdown-preview');")),
    { what: "the tab closed" },
  );
}

// Opens a document and waits for its first screen only.
async function openToFirstScreen(app, path) {
  await closeTab(app);
  await app.execute(
    `document.querySelector(arguments[0]).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`,
    `.file-tree-item[data-path="${path}"]`,
  );
  await waitFor(
    () => app.execute("return !!document.querySelector('.markdown-preview [data-drawn] h2');"),
    {
      timeoutMs: 120000,
      what: "the first screen",
    },
  );
}

// From the first screen of a freshly opened document: the time to the last contents entry's
// heading, and to the middle of the document.
async function timeJumps(app, path, lastTitle) {
  const opened = performance.now();
  await openToFirstScreen(app, path);
  await waitFor(() => app.execute("return !!document.querySelector('aside.toc-sidebar button');"), {
    timeoutMs: 120000,
    what: "the contents panel",
  });
  const panel = performance.now() - opened;
  await app.execute(JUMP, lastTitle);
  const jump = await waitFor(() => app.execute("return window.__benchJump;"), {
    timeoutMs: 300000,
    intervalMs: 100,
    what: "the jump",
  });
  await openToFirstScreen(app, path);
  await app.execute(MIDDLE);
  const middle = await waitFor(() => app.execute("return window.__benchJump;"), {
    timeoutMs: 300000,
    intervalMs: 100,
    what: "the middle",
  });
  return { panel, jump, middle };
}

async function scrollMedian(app) {
  await app.execute(SCROLL);
  return waitFor(
    async () => {
      const r = await app.execute("return window.__benchScroll;");
      return r === "pending" ? false : r;
    },
    { timeoutMs: 300000, intervalMs: 500, what: "the scrolling" },
  );
}

const pageMiB = () => (pssOf(process.env.TAVIN_BIN).parts.WebKitWebProces ?? 0) / 1024;

async function openMeasured(app, path, pieced) {
  await app.execute(OPEN, `.file-tree-item[data-path="${path}"]`, pieced);
  const open = await waitFor(() => app.execute("return window.__benchOpen;"), {
    timeoutMs: 600000,
    intervalMs: 200,
    what: "the whole document",
  });
  return { ...open, page: pageMiB() };
}

const README_KB = 40;
// No larger than the documents asked for (a smoke run asks for small ones).
const HTML_MB = Math.min(2.4, ...SIZES_MB);
const GOAL_README_MS = 300;
const GOAL_JUMP_MS = 1000;

async function main() {
  const scrolls = [];
  mkdirSync(folder, { recursive: true });
  for (const mb of SIZES_MB)
    writeFileSync(join(folder, `doc-${mb}mb.md`), largeMarkdown(mb * 1048576));
  // Without fences, so that it is drawn whole.
  writeFileSync(join(folder, "doc-small.md"), largeMarkdown(SMALL_KB * 1024).replaceAll("```", ""));
  writeFileSync(join(folder, "readme.md"), readmeMarkdown(README_KB * 1024));
  const htmlText = largeMarkdown(HTML_MB * 1048576);
  writeFileSync(join(folder, "plain-2.4mb.md"), htmlText);
  writeFileSync(join(folder, "html-2.4mb.md"), '<div align="center">\n\n' + htmlText);
  const app = await startApp();
  try {
    await seedStorage(app, returningUser(folder));
    await waitFor(() => app.execute("return !!document.querySelector('.main-layout');"), {
      what: "the main layout",
    });
    for (const mb of PARTS.includes("large") ? SIZES_MB : []) {
      const path = join(folder, `doc-${mb}mb.md`);
      const reads = [];
      const readGaps = [];
      for (let i = 0; i < RUNS; i++) reads.push(await timeRead(app, READ_THROUGH_BRIDGE, path));
      for (let i = 0; i < RUNS; i++)
        readGaps.push((await timeRead(app, READ_WATCHING_FRAMES, path)).longestGap);
      const read = median(reads);
      const readGap = median(readGaps);
      await closeTab(app);
      await app.execute(OPEN, `.file-tree-item[data-path="${path}"]`, true);
      const open = await waitFor(() => app.execute("return window.__benchOpen;"), {
        timeoutMs: 600000,
        intervalMs: 500,
        what: "the whole document",
      });
      if (process.env.TAVIN_BENCH_SHOTS) {
        screenshotWindow(join(process.env.TAVIN_BENCH_SHOTS, `markdown-${mb}mb.png`));
      }
      const page = pageMiB();
      // The worker that made the pieces gives its heap back once done, over a few seconds.
      await new Promise((resolve) => setTimeout(resolve, 3000));
      const settled = pageMiB();
      console.log(
        `Markdown ${mb} MB (${load()}): ` +
          `read through the bridge ${ms(read)} (median of ${RUNS})`,
      );
      console.log(
        `  first screen ${ms(open.first)} (${(open.first / read).toFixed(2)}x the read; ` +
          `${within(open.first, GOAL_FIRST_MS)} the goal of ${GOAL_FIRST_MS} ms` +
          `${mb === SIZES_MB[0] ? "; the first large document after the start" : ""}), ` +
          `whole document ${ms(open.whole)} (${(open.whole / read).toFixed(2)}x the read)`,
      );
      console.log(
        `  longest time without a frame while opening ${ms(open.longestGap)}, the read's own ` +
          `${ms(readGap)} (median of ${RUNS}); once the text was in the page ` +
          `${ms(open.longestAfterText)} (${within(open.longestAfterText, GOAL_GAP_MS)} the goal ` +
          `of about ${GOAL_GAP_MS} ms)`,
      );
      console.log(
        `  page process ${page.toFixed(0)} MiB as the last piece is drawn ` +
          `(${within(page, GOAL_PAGE_MIB)} the goal of ${GOAL_PAGE_MIB} MiB), ` +
          `${settled.toFixed(0)} MiB 3 s later`,
      );
      scrolls.push([mb, await scrollMedian(app)]);
    }
    // A jump to the end and a scroll to the middle of the largest document, each from its
    // first screen, while its pieces are still being made.
    const largest = Math.max(...SIZES_MB);
    const largestPath = join(folder, `doc-${largest}mb.md`);
    const sections = largeMarkdown(largest * 1048576).match(/^## Release /gm).length;
    if (PARTS.includes("jumps")) {
      const jumps = await timeJumps(app, largestPath, `Release ${sections - 1}`);
      console.log(
        `Markdown ${largest} MB from its first screen (${load()}): the contents panel filled ` +
          `${ms(jumps.panel)} after the opening; its last entry clicked to that heading drawn ` +
          `${ms(jumps.jump)} (${within(jumps.jump, GOAL_JUMP_MS)} the goal of ${GOAL_JUMP_MS} ms); ` +
          `scrolled to the middle to a heading drawn ${ms(jumps.middle)} ` +
          `(${within(jumps.middle, GOAL_JUMP_MS)} the goal)`,
      );
    }

    if (PARTS.includes("readme")) await timeReadme(app);
    if (PARTS.includes("html")) await timeUnclosedHtml(app);
    if (scrolls.length > 0) await timeScrolling(app, scrolls);
  } finally {
    await app.delete();
  }
}

// A README with math and code, opened a few times: first screen, whole, longest frame gap.
async function timeReadme(app) {
  const readme = join(folder, "readme.md");
  const readmeRuns = [];
  for (let i = 0; i < RUNS; i++) {
    await closeTab(app);
    readmeRuns.push(await openMeasured(app, readme, false));
  }
  const readmeOf = (key) => median(readmeRuns.map((r) => r[key]));
  const worstGap = Math.max(...readmeRuns.map((r) => r.longestAfterText));
  // Shown is its first screen; the rest is made while it is read.
  console.log(
    `README of ${README_KB} KB with math and code (${load()}): first screen ` +
      `${ms(readmeOf("first"))} (${within(readmeOf("first"), GOAL_README_MS)} the goal of ` +
      `${GOAL_README_MS} ms), whole ${ms(readmeOf("whole"))}, ` +
      `longest time without a frame once the text was in the page ` +
      `${ms(readmeOf("longestAfterText"))} (${within(readmeOf("longestAfterText"), GOAL_GAP_MS)} ` +
      `the goal of ${GOAL_GAP_MS} ms; medians of ${RUNS}; the worst run's ${ms(worstGap)})`,
  );
}

async function timeUnclosedHtml(app) {
  // The same 2.4 MB text with and without a <div> never closed at its top.
  const html = [];
  for (const name of ["plain-2.4mb.md", "html-2.4mb.md"]) {
    await closeTab(app);
    const open = await openMeasured(app, join(folder, name), true);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    html.push({ ...open, settled: pageMiB() });
  }
  const [plain, unclosed] = html;
  console.log(
    `Markdown ${HTML_MB} MB with a <div> never closed at its top, beside the same text without ` +
      `it (${load()}): first screen ${ms(unclosed.first)} / ${ms(plain.first)}, whole ` +
      `${ms(unclosed.whole)} / ${ms(plain.whole)}, longest time without a frame once the text ` +
      `was in the page ${ms(unclosed.longestAfterText)} / ${ms(plain.longestAfterText)}, page ` +
      `process ${unclosed.page.toFixed(0)} / ${plain.page.toFixed(0)} MiB as the last piece is ` +
      `drawn (${(unclosed.page / plain.page).toFixed(2)}x), ${unclosed.settled.toFixed(0)} / ` +
      `${plain.settled.toFixed(0)} MiB 3 s later`,
  );
}

async function timeScrolling(app, scrolls) {
  // The same scrolling over a small document, drawn whole, in the same run.
  const small = join(folder, "doc-small.md");
  await closeTab(app);
  await app.execute(OPEN, `.file-tree-item[data-path="${small}"]`, false);
  await waitFor(() => app.execute("return window.__benchOpen;"), {
    timeoutMs: 120000,
    what: "the small document",
  });
  const reference = await scrollMedian(app);
  console.log(`Scrolling, median frame: small document (${SMALL_KB} KB) ${ms(reference)}`);
  for (const [mb, median] of scrolls) {
    console.log(
      `  ${mb} MB: ${ms(median)} (${(median / reference).toFixed(2)}x the small one; ` +
        `${within(median, GOAL_SCROLL_MS)} the goal of ${GOAL_SCROLL_MS} ms)`,
    );
  }
}

await main();
