// Timing for the page's benchmarks: medians printed beside a baseline of the same run.
import { cleanup } from "@testing-library/react";

const ROUNDS = 5;

/** The median of several rounds, after one warm-up round. */
export function measure(work: () => void): number {
  work();
  cleanup();
  const times: number[] = [];
  for (let i = 0; i < ROUNDS; i++) {
    const start = performance.now();
    work();
    times.push(performance.now() - start);
    cleanup();
  }
  return times.sort((a, b) => a - b)[Math.floor(ROUNDS / 2)];
}

export function report(
  title: string,
  baseline: [string, () => void],
  cases: [string, () => void][],
) {
  const base = measure(baseline[1]);
  const lines = [`${title}`, `  ${baseline[0].padEnd(28)} ${base.toFixed(1).padStart(8)} ms`];
  for (const [name, work] of cases) {
    const time = measure(work);
    lines.push(
      `  ${name.padEnd(28)} ${time.toFixed(1).padStart(8)} ms  (${(time / base).toFixed(1)} x)`,
    );
  }
  console.log(lines.join("\n"));
}
