// The workspace benchmark; run through bench/workspace/run.sh. Each figure is the median of a few
// runs in one session, printed beside its reference measured in the same page.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  TMP,
  returningUser,
  seedStorage,
  startApp,
  waitFor,
} from "../../tests/e2e/lib/harness.mjs";
import { loadAverage, median, READ_WATCHING_FRAMES, timeRead } from "../lib/page.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 5);
// TAVIN_BENCH_SMALL: a small file for the editor, only to show that the benchmark runs.
const EDITOR_BYTES = (process.env.TAVIN_BENCH_SMALL ? 1 / 16 : 5) * 1024 * 1024;

const folder = join(TMP, "workspace-bench");

function writeCorpus() {
  mkdirSync(folder, { recursive: true });
  const line = "export const value = compute(alpha, beta) + 42; // a line of ordinary code\n";
  writeFileSync(join(folder, "big.ts"), line.repeat(Math.ceil(EDITOR_BYTES / line.length)));
}

const ms = (x) => `${x.toFixed(1)} ms`;

// The same text in a plain <pre>.
const TIME_PRE = `
  const [path, done] = arguments;
  window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then((t) => {
    const text = typeof t === "object" ? t.text : JSON.parse(t);
    const start = performance.now();
    const pre = document.createElement("pre");
    pre.style.cssText = "position:fixed;inset:0;overflow:auto;z-index:5000;background:#fff";
    pre.textContent = text;
    document.body.appendChild(pre);
    pre.getBoundingClientRect();
    const elapsed = performance.now() - start;
    pre.remove();
    done(elapsed);
  });`;

// Opens the file from the tree and times it to the frame after its first lines are in the page,
// and to the frame after their colours are; the frames are watched until a while after both, so
// work left for later counts too. Read with OPEN_CODE_DONE.
const OPEN_CODE = `
  const [treeRow] = arguments;
  window.__benchOpen = null;
  const start = performance.now();
  let last = start;
  let longestGap = 0;
  let shown = null;
  let coloured = null;
  let watchUntil = Infinity;
  const frame = (now) => {
    longestGap = Math.max(longestGap, now - last);
    last = now;
    if (shown === null && document.querySelector(".code-viewer .code-body code"))
      shown = now - start;
    if (coloured === null && document.querySelector(".code-viewer .code-body code.hljs span")) {
      coloured = now - start;
      watchUntil = now + 1000;
    }
    if (now < watchUntil) requestAnimationFrame(frame);
    else window.__benchOpen = { shown, coloured, longestGap };
  };
  requestAnimationFrame(frame);
  document.querySelector(treeRow).dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));`;
const OPEN_CODE_DONE = "return window.__benchOpen;";

// Enters edit mode and times until the editor has drawn its first lines.
const TIME_EDITOR = `
  const [done] = arguments;
  const start = performance.now();
  const drawn = () => document.querySelector(".monaco-editor .view-lines .view-line");
  const observer = new MutationObserver(() => {
    if (!drawn()) return;
    observer.disconnect();
    document.querySelector(".monaco-editor").getBoundingClientRect();
    done(performance.now() - start);
  });
  observer.observe(document.body, { subtree: true, childList: true });
  window.dispatchEvent(new KeyboardEvent("keydown", { key: "e", ctrlKey: true, bubbles: true }));`;

// Leaves edit mode from a task of its own and times until the viewer is back, with the longest
// time the window went without a frame meanwhile; read with EXIT_EDIT_DONE. The viewer draws the
// whole file again, which can hold the page longer than one WebDriver call may take.
const EXIT_EDIT = `
  window.__benchExit = null;
  const start = performance.now();
  let last = start;
  let longestGap = 0;
  let back = null;
  const frame = (now) => {
    longestGap = Math.max(longestGap, now - last);
    last = now;
    if (back === null && document.querySelector(".code-viewer")) back = now - start;
    if (back !== null) window.__benchExit = { back, longestGap };
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  setTimeout(() =>
    window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true })), 0);`;
const EXIT_EDIT_DONE = "return window.__benchExit;";

async function main() {
  writeCorpus();
  const app = await startApp();
  try {
    await seedStorage(app, returningUser(folder));
    await waitFor(() => app.execute("return !!document.querySelector('.main-layout');"), {
      what: "the main layout",
    });

    // The editor needs a shown window to lay itself out.
    const hidden = (await app.execute("return document.visibilityState;")) === "hidden";
    if (hidden) {
      console.log("editor: skipped, the window cannot be shown yet");
      return;
    }
    // The viewer: opened from the tree, closed again but the last time.
    const big = join(folder, "big.ts");
    const reads = [];
    const opens = [];
    for (let i = 0; i < RUNS; i++) {
      reads.push(await timeRead(app, READ_WATCHING_FRAMES, big));
      await app.execute(OPEN_CODE, `.file-tree-item[data-path="${big}"]`);
      opens.push(
        await waitFor(() => app.execute(OPEN_CODE_DONE), {
          timeoutMs: 300000,
          intervalMs: 200,
          what: "the opened file",
        }),
      );
      if (i === RUNS - 1) break;
      await app.execute(
        `window.dispatchEvent(new KeyboardEvent("keydown", { key: "w", ctrlKey: true, bubbles: true }));`,
      );
      await waitFor(
        async () => !(await app.execute("return !!document.querySelector('.code-viewer');")),
        {
          what: "the tab closed",
        },
      );
    }
    const editor = [];
    const exits = [];
    const pre = [];
    for (let i = 0; i < RUNS; i++) {
      editor.push(await app.executeAsync(TIME_EDITOR));
      await app.execute(EXIT_EDIT);
      exits.push(
        await waitFor(() => app.execute(EXIT_EDIT_DONE), {
          timeoutMs: 300000,
          intervalMs: 200,
          what: "the viewer back",
        }),
      );
      await new Promise((r) => setTimeout(r, 200));
      pre.push(await app.executeAsync(TIME_PRE, big));
    }
    // The first open waits for the worker's colours; later ones find them kept.
    const again = opens.length > 1 ? opens.slice(1) : opens;
    console.log(
      `viewer with a ${EDITOR_BYTES / 1048576} MB file (${loadAverage()}): open to first lines drawn ` +
        `${ms(median(again.map((o) => o.shown)))}, longest time without a frame ` +
        `${ms(median(again.map((o) => o.longestGap)))}; the first open ${ms(opens[0].shown)}, ` +
        `colours drawn after ${ms(opens[0].coloured)}, longest time without a frame ` +
        `${ms(opens[0].longestGap)}; the read alone ${ms(median(reads.map((r) => r.ms)))}, ` +
        `its longest ${ms(median(reads.map((r) => r.longestGap)))}`,
    );
    console.log(`  reference: the same text in a plain <pre> ${ms(median(pre))}`);
    console.log(
      `editor with a ${EDITOR_BYTES / 1048576} MB file: Edit to rendered editor ${ms(median(editor))}`,
    );
    console.log(`  reference: the same text in a plain <pre> ${ms(median(pre))}`);
    console.log(
      `  Escape to the viewer drawn again ${ms(median(exits.map((e) => e.back)))}, ` +
        `longest time without a frame ${ms(median(exits.map((e) => e.longestGap)))}`,
    );
  } finally {
    await app.delete();
  }
}

await main();
