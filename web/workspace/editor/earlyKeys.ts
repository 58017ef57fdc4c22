// Keys typed while the code editor is still loading (the first time that can take seconds): kept
// in order and typed into the editor once it is there, so nothing a person typed is lost.
import type { editor } from "monaco-editor";
import { useCallback, useLayoutEffect, useRef } from "react";

/** A kept key: a character, or "\n" (Enter), "\t" (Tab), "\b" (Backspace). */
export type EarlyKey = string;

/** What the key would type into the editor; null for shortcuts and keys that type nothing. */
export function earlyKey(e: KeyboardEvent): EarlyKey | null {
  if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return null;
  if (e.key === "Enter") return "\n";
  if (e.key === "Tab") return e.shiftKey ? null : "\t";
  if (e.key === "Backspace") return "\b";
  return [...e.key].length === 1 ? e.key : null;
}

/** A field of its own takes its keys (the sidebar filter, a rename box, the search query). */
function isTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return (
    target.isContentEditable ||
    target instanceof HTMLTextAreaElement ||
    target instanceof HTMLSelectElement ||
    (target instanceof HTMLInputElement && !["button", "checkbox", "radio"].includes(target.type))
  );
}

export interface EarlyKeys {
  /** Stops collecting and hands over what was typed so far, once. */
  take(): EarlyKey[];
}

/** Collects the keys typed into the window until `take` is called. */
export function collectEarlyKeys(win: Window = window): EarlyKeys {
  let keys: EarlyKey[] = [];
  const onKey = (e: KeyboardEvent) => {
    if (isTextField(e.target)) return;
    const key = earlyKey(e);
    if (key === null) return;
    // Kept for the editor only: no button under the focus is pressed by Space or Enter, no
    // viewer acts on the letter and Tab moves no focus.
    e.preventDefault();
    e.stopPropagation();
    keys.push(key);
  };
  win.addEventListener("keydown", onKey, true);
  return {
    take: () => {
      win.removeEventListener("keydown", onKey, true);
      const taken = keys;
      keys = [];
      return taken;
    },
  };
}

/**
 * Types the keys into the editor through its own typing commands, as the keys would have been
 * (auto-indent, closing brackets and all). The editor must have the focus: its Tab and
 * Backspace commands act on the focused editor.
 */
export function replayKeys(ed: editor.ICodeEditor, keys: readonly EarlyKey[]): void {
  for (const key of keys) {
    if (key === "\t") ed.trigger("keyboard", "tab", null);
    else if (key === "\b") ed.trigger("keyboard", "deleteLeft", null);
    else ed.trigger("keyboard", "type", { text: key });
  }
}

/**
 * Collects from the moment the caller is on screen until the editor takes the keys (or the
 * caller goes). The returned function is what the editor calls once it is mounted.
 */
export function useEarlyKeys(): () => EarlyKey[] {
  const collector = useRef<EarlyKeys | null>(null);
  useLayoutEffect(() => {
    const keys = collectEarlyKeys();
    collector.current = keys;
    return () => {
      keys.take();
      collector.current = null;
    };
  }, []);
  return useCallback(() => collector.current?.take() ?? [], []);
}
