// Real key presses: X events through the display's test extension, as a keyboard makes them, so
// the page gets exactly the key events this platform sends (Shift+Tab arrives with the key
// "Unidentified", the code editor's hidden input sees every keystroke). WebDriver's own key
// actions and element send-keys differ from both.
import { execFileSync } from "node:child_process";
import { appWindows, waitFor } from "./harness.mjs";

function xdotool(args) {
  execFileSync("xdotool", args, { timeout: 30000 });
}

/** Raises the program's window and gives it the keyboard focus. */
export async function focusWindow() {
  const window = await waitFor(() => appWindows().find((w) => w.mapped), {
    what: "the program's shown window",
  });
  xdotool(["windowactivate", "--sync", window.id]);
}

/** Presses each chord in turn, e.g. keys("ctrl+e"), keys("ctrl+shift+Tab"), keys("Return"). */
export function keys(...chords) {
  xdotool(["key", "--clearmodifiers", "--delay", "60", ...chords]);
}

/** Types the text character by character. */
export function typeText(text) {
  xdotool(["type", "--clearmodifiers", "--delay", "40", "--", text]);
}
