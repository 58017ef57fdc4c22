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
