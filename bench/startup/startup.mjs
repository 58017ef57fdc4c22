// Start-up benchmark: from asking for the program to its page's ready flag, median of 10 runs,
// against a bare WebKitGTK window that loads a trivial page from a custom scheme; and the
// memory (PSS) of the program with its web processes once one window is up.
// Run through bench/startup/run.sh.
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { newSession } from "../../tests/e2e/lib/webdriver.mjs";

const RUNS = Number(process.env.TAVIN_BENCH_RUNS ?? 10);
const driver = process.env.TAVIN_WEBDRIVER;
const programs = {
  bare: process.env.TAVIN_BENCH_BARE,
  tavin: process.env.TAVIN_BIN,
};

function processTree() {
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  return children;
}

function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

const CLOCK_TICKS = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim());
const BOOT_EPOCH_MS = Number(/^btime (\d+)/m.exec(readFileSync("/proc/stat", "utf8"))[1]) * 1000;

// When a process was started, in ms since 1970 (to the clock tick).
function startEpochMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const ticks = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[19]);
  return BOOT_EPOCH_MS + (ticks * 1000) / CLOCK_TICKS;
}

// The processes below the driver that were started from `binary`.
function programPids(binary) {
  const children = processTree();
  const name = binary.split("/").pop().slice(0, 15);
  const found = [];
  const walk = (pid) => {
    for (const c of children.get(pid) ?? []) {
      if (commandOf(c) === name) found.push(c);
      else walk(c);
    }
  };
  walk(process.ppid);
  return found;
}

// PSS in KiB of every process below the driver that was started from `binary`, with its
// descendants (the web and network processes).
function pssOf(binary) {
  const children = processTree();
  const roots = programPids(binary);
  let total = 0;
  const parts = {};
  const add = (pid) => {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      const kib = Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      total += kib;
      const comm = commandOf(pid);
      parts[comm] = (parts[comm] ?? 0) + kib;
    } catch {
      // gone meanwhile
    }
    for (const c of children.get(pid) ?? []) add(c);
  };
  roots.forEach(add);
  return { totalKiB: total, parts };
}

// From the program's exec (its process start, to the clock tick) to the moment the page set its
// ready flag (the page's "data-ready" mark), so the driver's own delays are left out.
async function once(binary, measureMemory) {
  const session = await newSession(driver, { binary, timeoutMs: 30000 });
  try {
    const [pid] = programPids(binary);
    const started = startEpochMs(pid);
    let readyAt = null;
    const end = Date.now() + 30000;
    while (readyAt === null && Date.now() < end) {
      readyAt = await session.execute(
        `const mark = performance.getEntriesByName("data-ready")[0];
         return mark ? performance.timeOrigin + mark.startTime : null;`,
      );
      if (readyAt === null) await new Promise((r) => setTimeout(r, 5));
    }
    if (readyAt === null) throw new Error(`${binary}: no data-ready mark`);
    const ms = readyAt - started;
    let memory;
    if (measureMemory) {
      await new Promise((r) => setTimeout(r, 1500));
      memory = pssOf(binary);
    }
    return { ms, memory };
  } finally {
    await session.delete();
    await new Promise((r) => setTimeout(r, 300));
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const times = { bare: [], tavin: [] };
const memory = {};
// One warm-up of each, then alternate so both see the same machine.
for (const key of Object.keys(programs)) await once(programs[key], false);
for (let i = 0; i < RUNS; i++) {
  for (const key of Object.keys(programs)) {
    const r = await once(programs[key], i === RUNS - 1);
    times[key].push(r.ms);
    if (r.memory) memory[key] = r.memory;
  }
}

const result = {
  runs: RUNS,
  medianMs: { bare: median(times.bare), tavin: median(times.tavin) },
  ratio: median(times.tavin) / median(times.bare),
  target: 1.3,
  pssKiB: memory,
  samplesMs: times,
};
mkdirSync("bench/results", { recursive: true });
const file = `bench/results/startup-${new Date().toISOString().replace(/[:.]/g, "-")}.json`;
writeFileSync(file, JSON.stringify(result, null, 2) + "\n");
console.log(
  `start-up to data-ready, median of ${RUNS}: tavin ${result.medianMs.tavin.toFixed(1)} ms, ` +
    `bare window ${result.medianMs.bare.toFixed(1)} ms, ratio ${result.ratio.toFixed(2)} (target <= 1.3)`,
);
console.log(
  `PSS with one window: tavin ${(memory.tavin?.totalKiB / 1024).toFixed(1)} MiB ` +
    `${JSON.stringify(memory.tavin?.parts)}, bare ${(memory.bare?.totalKiB / 1024).toFixed(1)} MiB`,
);
console.log(`written to ${file}`);
