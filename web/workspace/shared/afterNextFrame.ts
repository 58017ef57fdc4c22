// Work that must not hold up the frame about to be drawn: it runs just after that frame, or after
// a short while where no frame comes (a hidden window draws none).
const NO_FRAME_MS = 100;

/** Runs `task` once, after the next frame; the returned function cancels it. */
export function afterNextFrame(task: () => void): () => void {
  let done = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const run = () => {
    if (done) return;
    done = true;
    cancel();
    task();
  };
  const fallback = setTimeout(run, NO_FRAME_MS);
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(run, 0);
  });
  function cancel() {
    clearTimeout(fallback);
    cancelAnimationFrame(frame);
    if (timer !== null) clearTimeout(timer);
  }
  return () => {
    done = true;
    cancel();
  };
}
