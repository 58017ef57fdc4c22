// Real pointer input: X events through the display's test extension at an element's place on
// the screen, as a mouse makes them, rather than events raised inside the page.
import { execFileSync } from "node:child_process";
import { appWindows, waitFor } from "./harness.mjs";

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { timeout: 10000 });

/** The program's one shown window, with its place on the screen. */
export async function shownWindow() {
  const win = await waitFor(
    () => {
      const windows = appWindows().filter((w) => w.mapped);
      return windows.length === 1 && windows[0];
    },
    { what: "the program's window on screen" },
  );
  const info = execFileSync("xwininfo", ["-id", win.id], { encoding: "utf8" });
  return {
    ...win,
    x: Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]),
    y: Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]),
  };
}

/** The element's box in CSS pixels of the page (the display's pixels here). */
export function rectOf(app, selector) {
  return app.execute(
    `const el = document.querySelector(arguments[0]);
     if (!el) return null;
     const r = el.getBoundingClientRect();
     return { left: r.left, top: r.top, width: r.width, height: r.height };`,
    selector,
  );
}

/** Moves the real pointer over the middle of the element (or `at` inside it). */
export async function pointAt(app, selector, at) {
  const win = await shownWindow();
  const r = await waitFor(() => rectOf(app, selector), { what: selector });
  const x = Math.round(win.x + r.left + (at?.x ?? r.width / 2));
  const y = Math.round(win.y + r.top + (at?.y ?? r.height / 2));
  // A synchronous move waits for the pointer to move, so one to where it already is never ends.
  const here = /x:(-?\d+) y:(-?\d+)/.exec(xdotool("getmouselocation").toString());
  if (Number(here?.[1]) !== x || Number(here?.[2]) !== y) xdotool("mousemove", "--sync", x, y);
  return { x, y };
}

/** Clicks the element with the real pointer's primary button. */
export async function clickAt(app, selector, at) {
  const point = await pointAt(app, selector, at);
  xdotool("click", 1);
  return point;
}

/** Clicks the element with the real pointer's secondary button. */
export async function rightClickAt(app, selector, at) {
  const point = await pointAt(app, selector, at);
  xdotool("click", 3);
  return point;
}

/** Turns the real wheel over the element (or `at` inside it) by `notches` (down; negative: up). */
export async function wheelAt(app, selector, notches, at) {
  await pointAt(app, selector, at);
  xdotool("click", "--repeat", Math.abs(notches), "--delay", 10, notches < 0 ? 4 : 5);
}
