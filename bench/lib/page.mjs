// Scripts and figures the benchmarks of the program share.
import { loadavg } from "node:os";

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The machine's one-minute load average, printed beside every figure: the machine may be shared,
// and a figure means little without it.
export const loadAverage = () => `load ${loadavg()[0].toFixed(1)}`;

/**
 * Runs every side of `sides` (name -> async function giving one sample) once as a warm-up, then
 * `rounds` times in turns, so that a change of load meets every side alike. Returns name -> samples.
 */
export async function alternate(rounds, sides) {
  const samples = Object.fromEntries(Object.keys(sides).map((name) => [name, []]));
  for (const run of Object.values(sides)) await run(-1);
  for (let i = 0; i < rounds; i++) {
    for (const [name, run] of Object.entries(sides)) samples[name].push(await run(i));
  }
  return samples;
}

// A reply's value as the page takes it: a text value (a file's contents) arrives as { text }.
const VALUE = `const value = (t) => (typeof t === "object" ? t.text : JSON.parse(t));`;

/** Run with `executeAsync(READ_THROUGH_BRIDGE, path)`: the time to read the file as the page does. */
export const READ_THROUGH_BRIDGE = `
  const [path, done] = arguments;
  ${VALUE}
  const t0 = performance.now();
  window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then((t) => {
    value(t);
    done(performance.now() - t0);
  }, (e) => done({ error: String(e) }));`;

/**
 * Run with `executeAsync(READ_WATCHING_FRAMES, path)`: the same read while the page changes a
 * mark every frame, as a spinner would, so that a frame is drawn only when the window can draw:
 * `{ ms, longestGap }`, the read's time and the longest time the window went without a frame.
 * Commands run on the window's thread, so a large read holds every frame until it is answered.
 */
export const READ_WATCHING_FRAMES = `
  const [path, done] = arguments;
  ${VALUE}
  const mark = document.createElement("div");
  mark.style.cssText = "position:fixed;left:0;top:0;width:4px;height:4px;z-index:5000;background:#888";
  document.body.appendChild(mark);
  let last = performance.now();
  let longestGap = 0;
  let watching = true;
  let flip = false;
  const frame = (now) => {
    longestGap = Math.max(longestGap, now - last);
    last = now;
    flip = !flip;
    mark.style.transform = flip ? "translateX(1px)" : "none";
    if (watching) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const t0 = performance.now();
  window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then((t) => {
    value(t);
    const ms = performance.now() - t0;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      watching = false;
      mark.remove();
      done({ ms, longestGap });
    }));
  }, (e) => {
    watching = false;
    mark.remove();
    done({ error: String(e) });
  });`;

/**
 * Runs one of the read scripts above on `path` in `app`; a refused read stops the benchmark with
 * its reason rather than leaving it waiting.
 */
export async function timeRead(app, script, path) {
  const result = await app.executeAsync(script, path);
  if (result?.error !== undefined) throw new Error(`reading ${path}: ${result.error}`);
  return result;
}
