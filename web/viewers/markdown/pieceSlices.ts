// A piece drawn for the first time goes into the page a slice a frame: its blocks in runs of
// some hundreds of elements, about what the page lays out in 40 ms (a screen of formulas is some
// 1,500 elements and took 150 ms in one frame). The slices of every piece being drawn take turns,
// one a frame, so pieces that arrive together do not add up in one frame either.
import type { Root, RootContent } from "hast";

/** The most elements of one slice; a single block larger than that is a slice of its own. */
export const SLICE_ELEMENTS = 400;

function elementsIn(node: RootContent): number {
  if (node.type !== "element") return 0;
  let n = 1;
  for (const child of node.children) n += elementsIn(child);
  return n;
}

/** The tree's top-level nodes in runs of at most `limit` elements each, in order. */
export function sliceTree(tree: Root, limit = SLICE_ELEMENTS): Root[] {
  const slices: Root[] = [];
  let current: RootContent[] = [];
  let size = 0;
  for (const node of tree.children) {
    const n = elementsIn(node);
    if (current.length > 0 && size + n > limit) {
      slices.push({ type: "root", children: current });
      current = [];
      size = 0;
    }
    current.push(node);
    size += n;
  }
  if (current.length > 0 || slices.length === 0) slices.push({ type: "root", children: current });
  return slices;
}

const queue: (() => void)[] = [];
let scheduled = false;

function runOne(): void {
  scheduled = false;
  queue.shift()?.();
  if (queue.length > 0) schedule();
}

// After the next frame is drawn, so the slice before it has been laid out and shown.
function schedule(): void {
  if (scheduled) return;
  scheduled = true;
  requestAnimationFrame(() => setTimeout(runOne, 0));
}

/** Runs `task` in a frame of its own after those asked for before; the result cancels it. */
export function inNextFreeFrame(task: () => void): () => void {
  queue.push(task);
  schedule();
  return () => {
    const at = queue.indexOf(task);
    if (at !== -1) queue.splice(at, 1);
  };
}

/** Whether slices can wait for frames here (a page has frames; a test's document may not). */
export const framesDrawn = () => typeof requestAnimationFrame === "function";
