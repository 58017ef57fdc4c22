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

/**
 * When the user last typed, clicked or scrolled, or an idle task last started. A script loaded
 * ahead holds the thread for as long as it compiles (the code editor's for most of a second), so
 * it waits until the user has left the page alone for a while, and two of them never start
 * together.
 */
let lastActive = -Infinity;
const active = () => (lastActive = performance.now());
for (const type of ["keydown", "pointerdown", "wheel"])
  window.addEventListener(type, active, { capture: true, passive: true });

/** Work that holds the page (a large document being made) and how many hold it. */
let holds = 0;
const heldBack: (() => void)[] = [];

/**
 * Holds back the idle tasks until the returned function is called: a script loaded ahead in the
 * middle of a large document's making would hold the window for as long as it compiles.
 */
export function holdIdleTasks(): () => void {
  holds++;
  let released = false;
  return () => {
    if (released) return;
    released = true;
    if (--holds === 0) for (const task of heldBack.splice(0)) task();
  };
}

/** Runs `task` after the next frame has been drawn. */
const afterFrame = (task: () => void) => requestAnimationFrame(() => setTimeout(task, 0));

/**
 * Runs `task` once, after the ready mark: when the page has settled, counted from the last time
 * something held it (see `holdIdleTasks`) and from the last input or idle task, or earlier, once
 * `wanted` calls back (the viewer is about to be needed: a folder's tree is shown, whose
 * documents may be opened at once) and a frame has been drawn since.
 */
export function whenPageIdle(task: () => void, wanted?: (soon: () => void) => void): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    active();
    task();
  };
  afterReadyMark(() => {
    // Held back, the page settles again from the moment it is let go, since the work that held it
    // is often followed by more (the next document opened).
    const settle = () => {
      if (holds > 0) heldBack.push(wait);
      else if (performance.now() - lastActive < SETTLE_MS) wait();
      else once();
    };
    const wait = () => {
      if (typeof requestIdleCallback === "function") {
        setTimeout(() => requestIdleCallback(settle, { timeout: SETTLE_MS }), SETTLE_MS);
      } else setTimeout(settle, SETTLE_MS);
    };
    wait();
    wanted?.(() => afterFrame(once));
  });
}

/** Runs `task` once the page is ready and has drawn a frame since. */
export function whenPageReady(task: () => void): void {
  afterReadyMark(() => afterFrame(task));
}
