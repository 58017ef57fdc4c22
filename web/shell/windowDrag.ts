// Moving the frameless window by a bar, and maximizing it by a double press. The native move
// starts only once the pointer has moved with the button held: a move started on the first press
// hands the pointer to the window manager, which then swallows the second press of a double click.
import { useEffect, useRef, type MouseEvent as ReactMouseEvent } from "react";
import { getCurrentWindow } from "@/framework/window";

export const DOUBLE_PRESS_MS = 300;
/** How far the pointer moves with the button held before the window follows it. */
export const DRAG_START_PX = 4;

export interface WindowDragOptions {
  /** Presses on these elements (the bar's buttons) neither drag nor maximize. */
  ignore: (target: Element) => boolean;
  /** What becomes of a window command's promise (the title bar leaves failures to the page's logger). */
  settle: (result: Promise<void>) => void;
}

/** The mouse-down handler of a drag bar. */
export function useWindowDrag({ ignore, settle }: WindowDragOptions) {
  const lastPress = useRef<number | null>(null);
  const stopWatching = useRef<(() => void) | null>(null);
  useEffect(() => () => stopWatching.current?.(), []);

  return (event: ReactMouseEvent<HTMLElement>) => {
    if (event.button !== 0 || ignore(event.target as Element)) return;
    event.preventDefault();
    stopWatching.current?.();
    const now = Date.now();
    if (lastPress.current !== null && now - lastPress.current < DOUBLE_PRESS_MS) {
      lastPress.current = null;
      settle(getCurrentWindow().toggleMaximize());
      return;
    }
    lastPress.current = now;

    const from = { x: event.screenX, y: event.screenY };
    const move = (e: MouseEvent) => {
      if ((e.buttons & 1) === 0) return stop();
      if (Math.max(Math.abs(e.screenX - from.x), Math.abs(e.screenY - from.y)) < DRAG_START_PX)
        return;
      stop();
      settle(getCurrentWindow().startDragging());
    };
    const stop = () => {
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", stop);
      stopWatching.current = null;
    };
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", stop);
    stopWatching.current = stop;
  };
}
