// Timing for the page's benchmarks: medians printed beside a baseline of the same run.
import { cleanup } from "@testing-library/react";

/** With TAVIN_BENCH_SMALL set, a tiny corpus and one round: it shows the benchmark runs, no more. */
export const SMALL = !!process.env.TAVIN_BENCH_SMALL;
const ROUNDS = SMALL ? 1 : 5;

/** Work of a case; a promise when what it waits for comes later (a large text read in slices). */
type Work = () => unknown;

/** The median of several rounds, after one warm-up round. */
export async function measure(work: Work): Promise<number> {
  await work();
  cleanup();
  const times: number[] = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    await work();
    times.push(performance.now() - start);
    cleanup();
  }
  return times.sort((a, b) => a - b)[Math.floor(ROUNDS / 2)];
}

export async function report(title: string, baseline: [string, Work], cases: [string, Work][]) {
  const base = await measure(baseline[1]);
  const lines = [`${title}`, `  ${baseline[0].padEnd(28)} ${base.toFixed(1).padStart(8)} ms`];
  for (const [name, work] of cases) {
    const time = await measure(work);
    lines.push(
      `  ${name.padEnd(28)} ${time.toFixed(1).padStart(8)} ms  (${(time / base).toFixed(1)} x)`,
    );
  }
  console.log(lines.join("\n"));
}
