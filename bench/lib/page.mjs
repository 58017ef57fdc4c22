// Scripts and figures the benchmarks of the program share.

export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** Run with `executeAsync(READ_THROUGH_BRIDGE, path)`: the time to read the file as the page does. */
export const READ_THROUGH_BRIDGE = `
  const [path, done] = arguments;
  const t0 = performance.now();
  window.__TAVIN__.invoke("read_file_content", JSON.stringify({ path })).then((t) => {
    JSON.parse(t);
    done(performance.now() - t0);
  });`;

/**
 * Run with `executeAsync(READ_WATCHING_FRAMES, path)`: the same read while the page changes a
 * mark every frame, as a spinner would, so that a frame is drawn only when the window can draw:
 * `{ ms, longestGap }`, the read's time and the longest time the window went without a frame.
 * Commands run on the window's thread, so a large read holds every frame until it is answered.
 */
export const READ_WATCHING_FRAMES = `
  const [path, done] = arguments;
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
    JSON.parse(t);
    const ms = performance.now() - t0;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      watching = false;
      mark.remove();
      done({ ms, longestGap });
    }));
  });`;
