// Loads a viewer's code ahead, once the page is ready and then idle, so that the first document
// it shows does not wait for its script; start-up to ready is not slowed.
/**
 * How long after the ready mark the page has finished starting (the folder's tree, the session,
 * the watcher) and is taken as settled; idle callbacks, where there are any, wait at most as
 * long again.
 */
const SETTLE_MS = 3000;

export function whenPageIdle(task: () => void): void {
  const root = document.documentElement;
  const idle = () => {
    if (typeof requestIdleCallback === "function") {
      setTimeout(() => requestIdleCallback(task, { timeout: SETTLE_MS }), SETTLE_MS);
    } else setTimeout(task, SETTLE_MS);
  };
  if (root.dataset.ready === "true") {
    idle();
    return;
  }
  const watch = new MutationObserver(() => {
    if (root.dataset.ready !== "true") return;
    watch.disconnect();
    idle();
  });
  watch.observe(root, { attributes: true, attributeFilter: ["data-ready"] });
}
