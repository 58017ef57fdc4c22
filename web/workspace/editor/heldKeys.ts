// Keys typed between the start of edit mode and the moment the code editor takes the focus would
// go to the page and be lost (the editor's script may still be loading, and making the editor
// takes a moment even then). They are held here and typed into the editor, in their order, once
// it has mounted.

/** What the editor offers for typing the held keys: text as typed, and its own commands. */
export interface KeyTarget {
  type(text: string): void;
  run(command: string): void;
}

interface HeldKey {
  /** Text to type, or an editor command to run. */
  text?: string;
  command?: string;
}

/** Keys held longer than this are dropped: the editor did not come (a failed load). */
const HOLD_LIMIT_MS = 15000;

const MOVES: Record<string, string> = {
  ArrowLeft: "cursorLeft",
  ArrowRight: "cursorRight",
  ArrowUp: "cursorUp",
  ArrowDown: "cursorDown",
  Home: "cursorHome",
  End: "cursorEnd",
  PageUp: "cursorPageUp",
  PageDown: "cursorPageDown",
};

/** What the key does in the editor; null for keys that are not held (shortcuts, Escape). */
export function heldKeyOf(
  e: Pick<KeyboardEvent, "key" | "code" | "shiftKey" | "ctrlKey" | "altKey" | "metaKey">,
): HeldKey | null {
  if (e.ctrlKey || e.altKey || e.metaKey) return null;
  // Shift+Tab comes with the key "Unidentified" here.
  if (e.key === "Tab" || (e.key === "Unidentified" && e.code === "Tab")) {
    return { command: e.shiftKey ? "outdent" : "tab" };
  }
  if (e.key === "Enter") return { text: "\n" };
  if (e.key === "Backspace") return { command: "deleteLeft" };
  if (e.key === "Delete") return { command: "deleteRight" };
  const move = MOVES[e.key];
  if (move) return { command: e.shiftKey ? `${move}Select` : move };
  // One character (a letter, a digit, a space, punctuation, any script).
  if ([...e.key].length === 1) return { text: e.key };
  return null;
}

function isEditable(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || target.closest("input, textarea, select") !== null;
}

let held: HeldKey[] | null = null;
let limit: ReturnType<typeof setTimeout> | null = null;

function hold(e: KeyboardEvent): void {
  if (held === null || e.isComposing || isEditable(e.target)) return;
  const key = heldKeyOf(e);
  if (!key) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  held.push(key);
}

function stop(): HeldKey[] {
  const keys = held ?? [];
  held = null;
  if (limit !== null) clearTimeout(limit);
  limit = null;
  window.removeEventListener("keydown", hold, true);
  return keys;
}

/**
 * Starts holding the keys that reach the page outside a text field; the returned function drops
 * what is held, if the editor has not taken it by then.
 */
export function holdKeysForEditor(): () => void {
  stop();
  held = [];
  window.addEventListener("keydown", hold, true);
  limit = setTimeout(stop, HOLD_LIMIT_MS);
  const mine = held;
  return () => {
    if (held === mine) stop();
  };
}

/** Types what was held into the editor, which has the focus from now on; ends the holding. */
export function typeHeldKeys(target: KeyTarget): void {
  for (const key of stop()) {
    if (key.text !== undefined) target.type(key.text);
    else if (key.command !== undefined) target.run(key.command);
  }
}
