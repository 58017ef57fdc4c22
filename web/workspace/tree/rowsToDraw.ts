// A folder's tree is drawn in two steps: first the rows that can fill the window, then, once
// that frame is up, the rest. A large folder's tree shows as soon as its first screen is laid out.
import { useEffect, useState } from "react";
import { afterNextFrame } from "@/workspace/shared/afterNextFrame";

/** The height of one row of the tree (the tree-row rule of the app's style sheet). */
export const TREE_ROW_PX = 26;

/** The top-level rows that can fill a window of this height, with one to spare. */
export function firstScreenRows(windowHeight: number): number {
  return Math.ceil(windowHeight / TREE_ROW_PX) + 1;
}

/**
 * How many top-level rows to draw: a window's worth at first, then all, once the first screen has
 * been on display for a frame (the work that follows a shown tree, its watch and reload, comes
 * first: the rows still to come are out of view).
 */
export function useRowsToDraw(): number {
  const [rows, setRows] = useState(() => firstScreenRows(window.innerHeight));
  useEffect(() => {
    let cancel = afterNextFrame(() => {
      cancel = afterNextFrame(() => setRows(Infinity));
    });
    return () => cancel();
  }, []);
  return rows;
}
