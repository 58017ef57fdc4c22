// Loads a viewer's code ahead, once the page is ready and then idle, so that the first document
// it shows does not wait for its script; start-up to ready is not slowed.
/**
 * How long after the ready mark the page has finished starting (the folder's tree, the session,
 * the watcher) and is taken as settled; idle callbacks, where there are any, wait at most as
 * long again.
 */
const SETTLE_MS = 3000;

/** Runs `task` once the ready mark is set (at once when it is). */
function afterReadyMark(task: () => void): void {
  const root = document.documentElement;
  if (root.dataset.ready === "true") {
    task();
    return;
  }
  const watch = new MutationObserver(() => {
    if (root.dataset.ready !== "true") return;
    watch.disconnect();
    task();
  });
  watch.observe(root, { attributes: true, attributeFilter: ["data-ready"] });
}

/** Runs `task` after the next frame has been drawn. */
const afterFrame = (task: () => void) => requestAnimationFrame(() => setTimeout(task, 0));

/**
 * Runs `task` once, after the ready mark: when the page has settled, or earlier, once `wanted`
 * calls back (the viewer is about to be needed: a folder's tree is shown, whose documents may be
 * opened at once) and a frame has been drawn since.
 */
export function whenPageIdle(task: () => void, wanted?: (soon: () => void) => void): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    task();
  };
  afterReadyMark(() => {
    if (typeof requestIdleCallback === "function") {
      setTimeout(() => requestIdleCallback(once, { timeout: SETTLE_MS }), SETTLE_MS);
    } else setTimeout(once, SETTLE_MS);
    wanted?.(() => afterFrame(once));
  });
}

/** Runs `task` once the page is ready and has drawn a frame since. */
export function whenPageReady(task: () => void): void {
  afterReadyMark(() => afterFrame(task));
}
