// What the benchmarks read of the program's processes: who started whom, when, and their memory.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";

export function processTree() {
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

export function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

const CLOCK_TICKS = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim());
// A process's start in /proc is counted in ticks of the boot-time clock. The boot instant in
// /proc/stat ("btime") is rounded to the whole second, which put up to a second on every start
// measured from it; the realtime clock minus the boot-time clock, read together, is exact.
const BOOT_EPOCH_MS =
  Number(
    execFileSync(
      "python3",
      [
        "-c",
        "import time; print(time.clock_gettime_ns(time.CLOCK_REALTIME) - time.clock_gettime_ns(time.CLOCK_BOOTTIME))",
      ],
      { encoding: "utf8" },
    ).trim(),
  ) / 1e6;

// When a process was started, in ms since 1970: the middle of its start's clock tick (10 ms here),
// so that the tick's truncation is no bias.
export function startEpochMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const ticks = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[19]);
  return BOOT_EPOCH_MS + ((ticks + 0.5) * 1000) / CLOCK_TICKS;
}

// The process that started `pid`.
export function parentOf(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
}

// The processes below `root` (by default the script's parent, which started the WebDriver server
// too) that were started from `binary`.
export function programPids(binary, root = process.ppid) {
  const children = processTree();
  const name = binary.split("/").pop().slice(0, 15);
  const found = [];
  const walk = (pid) => {
    for (const c of children.get(pid) ?? []) {
      if (commandOf(c) === name) found.push(c);
      else walk(c);
    }
  };
  walk(root);
  return found;
}

// PSS in KiB of every process below the driver that was started from `binary`, with its
// descendants (the web and network processes).
export function pssOf(binary, root = process.ppid) {
  const children = processTree();
  const roots = programPids(binary, root);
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
