// Folder opening in the real program, for a small and a large project; run through
// bench/workspace/run.sh (TAVIN_BENCH_CORPUS=4,000 or 50,000 picks one). Two figures, each the
// median of a few runs beside its reference measured in the same page:
// - the folder dialog's answer to the file-type dialog painted, beside the scan command alone;
// - Confirm to the filtered tree painted, beside the tree command alone, and beside the least any
//   page can do with that reply: the command, then its top rows as plain text over the whole
//   window, painted the same way (where WebKit paints on the CPU, one frame of the whole window
//   is most of that).
// "Painted" is the second animation frame after the element appeared: the first frame holding it
// has been drawn by then.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  TMP,
  seedStorage,
  settingsRecord,
  startApp,
  waitFor,
} from "../../tests/e2e/lib/harness.mjs";
import { loadAverage, median } from "../lib/page.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 5);
const ANSWERS = process.env.TAVIN_DIALOG_ANSWERS;
const SETTLE_MS = 500;
// Mixed projects (so the file-type dialog is needed), files of 16 types: a small one, and a large
// one where the tree command's own time is well above a frame.
const CORPORA = [
  {
    name: "4,000 files in 200 folders",
    folder: join(TMP, "folder-opening-bench"),
    files: 4000,
    packages: 20,
    modules: 10,
  },
  {
    name: "50,000 files in 2,500 folders",
    folder: join(TMP, "folder-opening-large"),
    files: 50000,
    packages: 50,
    modules: 50,
  },
];

function writeCorpus({ folder, files, packages, modules }) {
  const types = ["md", "ts", "tsx", "json", "yaml", "png", "css", "html", "txt", "py", "rs", "go"];
  types.push("toml", "csv", "svg", "");
  for (let i = 0; i < files; i++) {
    const dir = join(folder, `pkg${i % packages}`, `mod${Math.floor(i / packages) % modules}`);
    mkdirSync(dir, { recursive: true });
    const ext = types[i % types.length];
    writeFileSync(join(dir, ext ? `file${i}.${ext}` : `FILE${i}`), `content ${i}\n`);
  }
}

const ms = (x) => `${x.toFixed(1)} ms`;

// Times from `start` (a function run after the observer is set) to the second frame after
// `selector` matches; the first value is when the element appeared.
const PAINT_AFTER = `
  const whenPainted = (selector, start, done) => {
    const t0 = performance.now();
    let found = false;
    const check = () => {
      if (found || !document.querySelector(selector)) return;
      found = true;
      observer.disconnect();
      const shown = performance.now() - t0;
      requestAnimationFrame(() => requestAnimationFrame(() =>
        done({ shown, painted: performance.now() - t0 })));
    };
    const observer = new MutationObserver(check);
    observer.observe(document.body, { subtree: true, childList: true });
    start();
  };`;

// The folder button; the dialog's answer comes from the answers file, so the click's own time to
// the answer is the bridge's round trip, measured apart.
const TIME_FILTER_DIALOG = `${PAINT_AFTER}
  const [done] = arguments;
  whenPainted(".modal-content", () => document.querySelector(".home-select-folder").click(), done);`;

const TIME_TREE = `${PAINT_AFTER}
  const [done] = arguments;
  const confirm = [...document.querySelectorAll(".modal-content button")].find(
    (b) => b.textContent === "Confirm");
  whenPainted(".file-tree-item", () => confirm.click(), done);`;

// A command alone, from the call to its parsed reply.
const TIME_COMMAND = `
  const [cmd, args, done] = arguments;
  const t0 = performance.now();
  window.__TAVIN__.invoke(cmd, JSON.stringify(args)).then((reply) => {
    JSON.parse(reply);
    done(performance.now() - t0);
  }, (e) => done({ error: String(e) }));`;

// The command, then its top rows as plain text over the whole window, timed to the same paint.
const TIME_FLOOR = `
  const [args, done] = arguments;
  const t0 = performance.now();
  window.__TAVIN__.invoke("read_directory_tree_filtered", JSON.stringify(args)).then((reply) => {
    const tree = JSON.parse(reply);
    const host = document.createElement("div");
    host.style.cssText = "position:fixed;inset:0;z-index:5000;background:#fff;font:13px sans-serif";
    for (const child of tree.children ?? []) {
      const row = document.createElement("div");
      row.textContent = child.name;
      host.appendChild(row);
    }
    document.body.appendChild(host);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const elapsed = performance.now() - t0;
      host.remove();
      requestAnimationFrame(() => requestAnimationFrame(() => done(elapsed)));
    }));
  }, (e) => done({ error: String(e) }));`;

async function measure(corpus) {
  const { folder } = corpus;
  writeCorpus(corpus);
  // Per run: the round trip of a bare dialog call, then the button's dialog.
  const lines = [];
  for (let i = 0; i < RUNS + 1; i++) lines.push(JSON.stringify(folder), JSON.stringify(folder));
  writeFileSync(ANSWERS, lines.join("\n") + "\n");
  const app = await startApp();
  const home = {
    "tavin-settings": settingsRecord({ onboardingCompleted: true, telemetryEnabled: false }),
    "tavin-storage": null,
    "tavin-projects": null,
  };
  const result = { dialog: [], dialogCall: [], scan: [], tree: [], treeCommand: [], floor: [] };
  const loadBefore = loadAverage();
  try {
    for (let i = 0; i < RUNS + 1; i++) {
      await seedStorage(app, home);
      await waitFor(() => app.execute("return !!document.querySelector('.home-select-folder');"));
      // The work of a page just started (the workspace's script, the warm-ups) ends first: the
      // bare dialog call, timed during it, came out long, and the dialog's figure short by as much.
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
      const call = await app.executeAsync(TIME_COMMAND, "plugin:dialog|open", { directory: true });
      const scan = await app.executeAsync(TIME_COMMAND, "scan_folder_file_types", {
        path: folder,
      });
      const dialog = await app.executeAsync(TIME_FILTER_DIALOG);
      const tree = await app.executeAsync(TIME_TREE);
      // The work that follows a drawn tree (the watch, the sidebar's own reload) ends first, so
      // the command below is timed alone.
      await new Promise((resolve) => setTimeout(resolve, 1500));
      // The same command with the choice the dialog stored.
      const projects = JSON.parse(
        await app.execute("return localStorage.getItem('tavin-projects');"),
      );
      const treeArgs = {
        path: folder,
        allowedExtensions: projects.state.projects[0].fileTypeFilter.enabledExtensions,
        showEmptyFolders: false,
      };
      const command = await app.executeAsync(
        TIME_COMMAND,
        "read_directory_tree_filtered",
        treeArgs,
      );
      const floor = await app.executeAsync(TIME_FLOOR, treeArgs);
      if (i === 0) continue; // warm-up
      result.dialogCall.push(call);
      result.scan.push(scan);
      result.dialog.push(dialog.painted - call);
      result.tree.push(tree.painted);
      result.treeCommand.push(command);
      result.floor.push(floor);
    }
  } finally {
    await app.delete();
  }
  const load = `${loadBefore}, after ${loadAverage()}`;
  const dialog = median(result.dialog);
  const scan = median(result.scan);
  const tree = median(result.tree);
  const treeCommand = median(result.treeCommand);
  const floor = median(result.floor);
  console.log(`folder opening, ${corpus.name}, medians of ${RUNS} rounds (${load}):`);
  console.log(
    `  dialog's answer to file-type dialog painted ${ms(dialog)}, scan command alone ` +
      `${ms(scan)}, ratio ${(dialog / scan).toFixed(2)} (target <= 1.5); bare dialog call ` +
      `${ms(median(result.dialogCall))}`,
  );
  console.log(
    `  Confirm to tree painted ${ms(tree)}, tree command alone ${ms(treeCommand)}, ` +
      `ratio ${(tree / treeCommand).toFixed(2)} (target <= 1.5)`,
  );
  console.log(
    `  least a page can do: command and plain rows over the window painted ${ms(floor)}, ` +
      `ratio to the command ${(floor / treeCommand).toFixed(2)}; the tree against it ${(tree / floor).toFixed(2)}`,
  );
  return { corpus: corpus.name, load, samplesMs: result };
}

async function main() {
  const only = process.env.TAVIN_BENCH_CORPUS;
  const measured = [];
  for (const corpus of CORPORA) {
    if (only === undefined || corpus.name.startsWith(only)) measured.push(await measure(corpus));
  }
  mkdirSync("bench/results", { recursive: true });
  const file = `bench/results/folder-opening-${new Date().toISOString().replace(/[:.]/g, "-")}.json`;
  writeFileSync(file, JSON.stringify({ runs: RUNS, corpora: measured }, null, 2) + "\n");
}

await main();
