// Start-up benchmark: from asking for the program to its page's ready flag, median of 10 runs,
// against a bare WebKitGTK window that loads a trivial page from a custom scheme; and the
// memory (PSS) of the program with its web processes once one window is up.
// Run through bench/startup/run.sh. With TAVIN_BENCH_BEFORE naming an earlier build of the
// program, that one takes its turns too, for a before/after in the same run.
import { mkdirSync, writeFileSync } from "node:fs";
import { newSession } from "../../tests/e2e/lib/webdriver.mjs";
import { alternate, loadAverage, median } from "../lib/page.mjs";
import { programPids, pssOf, startEpochMs } from "../lib/processes.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 10);
const driver = process.env.TAVIN_WEBDRIVER;
const programs = {
  bare: process.env.TAVIN_BENCH_BARE,
  tavin: process.env.TAVIN_BIN,
};
if (process.env.TAVIN_BENCH_BEFORE) programs.before = process.env.TAVIN_BENCH_BEFORE;

// From the program's exec (its process start, to the clock tick) to the moment the page set its
// ready flag (the page's "data-ready" mark), so the driver's own delays are left out.
async function once(binary, measureMemory) {
  const session = await newSession(driver, { binary, timeoutMs: 30000 });
  try {
    const [pid] = programPids(binary);
    const started = startEpochMs(pid);
    let readyAt = null;
    let origin = null;
    const end = Date.now() + 30000;
    while (readyAt === null && Date.now() < end) {
      const mark = await session.execute(
        `const mark = performance.getEntriesByName("data-ready")[0];
         return mark ? [performance.timeOrigin, mark.startTime] : null;`,
      );
      if (mark) [origin, readyAt] = [mark[0], mark[0] + mark[1]];
      else await new Promise((r) => setTimeout(r, 5));
    }
    if (readyAt === null) throw new Error(`${binary}: no data-ready mark`);
    const ms = readyAt - started;
    // Of that, the page's own part: from the start of its load to the mark.
    const page = readyAt - origin;
    let memory;
    if (measureMemory) {
      await new Promise((r) => setTimeout(r, 1500));
      memory = pssOf(binary);
    }
    return { ms, page, memory };
  } finally {
    await session.delete();
    await new Promise((r) => setTimeout(r, 300));
  }
}

const loadBefore = loadAverage();
const memory = {};
const pageMs = {};
const times = await alternate(
  RUNS,
  Object.fromEntries(
    Object.entries(programs).map(([key, binary]) => [
      key,
      async (i) => {
        const r = await once(binary, i === RUNS - 1);
        if (r.memory) memory[key] = r.memory;
        if (i >= 0) (pageMs[key] ??= []).push(r.page);
        return r.ms;
      },
    ]),
  ),
);

const load = `${loadBefore}, after ${loadAverage()}`;
const medianMs = Object.fromEntries(Object.keys(times).map((key) => [key, median(times[key])]));
const result = {
  runs: RUNS,
  load,
  medianMs,
  ratio: medianMs.tavin / medianMs.bare,
  target: 1.2,
  pssKiB: memory,
  samplesMs: times,
  pageSamplesMs: pageMs,
};
mkdirSync("bench/results", { recursive: true });
const file = `bench/results/startup-${new Date().toISOString().replace(/[:.]/g, "-")}.json`;
writeFileSync(file, JSON.stringify(result, null, 2) + "\n");
console.log(
  `start-up to data-ready, median of ${RUNS} alternated rounds (${load}): tavin ${medianMs.tavin.toFixed(1)} ms, ` +
    `bare window ${medianMs.bare.toFixed(1)} ms, ratio ${result.ratio.toFixed(2)} (target <= 1.2)`,
);
console.log(
  `  of which the page, from its load's start to the mark: tavin ${median(pageMs.tavin).toFixed(1)} ms, ` +
    `bare window ${median(pageMs.bare).toFixed(1)} ms`,
);
if (medianMs.before !== undefined) {
  console.log(
    `  before: ${medianMs.before.toFixed(1)} ms, ratio ${(medianMs.before / medianMs.bare).toFixed(2)}, ` +
      `PSS ${(memory.before?.totalKiB / 1024).toFixed(1)} MiB`,
  );
}
console.log(
  `PSS with one window: tavin ${(memory.tavin?.totalKiB / 1024).toFixed(1)} MiB ` +
    `${JSON.stringify(memory.tavin?.parts)}, bare ${(memory.bare?.totalKiB / 1024).toFixed(1)} MiB`,
);
console.log(`written to ${file}`);
