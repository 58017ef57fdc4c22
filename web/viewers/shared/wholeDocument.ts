// Views that draw only the part of a long document near the screen still hand the whole of it
// to select-all, copy and print: Ctrl+A selects the view's own area (whose drawn rows then show
// as selected wherever it is scrolled), a copy of that selection takes the document's text from
// the view rather than the rows that happen to be drawn, and printing draws everything first.
import { useLayoutEffect, useRef, useSyncExternalStore, type RefObject } from "react";
import { flushSync } from "react-dom";

export interface WholeText {
  text: string;
  /** Markup for pasting into rich text; only plain text without it. */
  html?: string;
}

interface WholeView {
  area: RefObject<HTMLElement | null>;
  /** The whole document; null when what is drawn is already all of it. */
  whole: (() => WholeText) | null;
}

/** The views shown, latest last. */
const views: WholeView[] = [];

function shownView(): WholeView | null {
  for (let i = views.length - 1; i >= 0; i--) {
    const el = views[i]!.area.current;
    if (el?.isConnected && el.getClientRects().length > 0) return views[i]!;
  }
  return null;
}

const isSelectAll = (e: KeyboardEvent) =>
  (e.ctrlKey || e.metaKey) &&
  !e.altKey &&
  !e.shiftKey &&
  (e.code === "KeyA" || e.key.toLowerCase() === "a");

/** Whether Ctrl+A belongs to what has the focus: a field, an editor, a dialog. */
function ownSelectAll(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  return target.closest("input, textarea, select, [role=dialog], dialog, .monaco-editor") !== null;
}

/** Whether the page's selection takes in all of `el`. */
function coversAll(el: HTMLElement): boolean {
  const selection = document.getSelection();
  if (!selection || selection.rangeCount !== 1 || selection.isCollapsed) return false;
  const range = selection.getRangeAt(0);
  const all = document.createRange();
  all.selectNodeContents(el);
  return (
    range.compareBoundaryPoints(Range.START_TO_START, all) <= 0 &&
    range.compareBoundaryPoints(Range.END_TO_END, all) >= 0
  );
}

function onKeyDown(e: KeyboardEvent) {
  if (e.defaultPrevented || !isSelectAll(e) || ownSelectAll(e.target)) return;
  const el = shownView()?.area.current;
  if (!el) return;
  e.preventDefault();
  document.getSelection()?.selectAllChildren(el);
}

function onCopy(e: ClipboardEvent) {
  // The view whose whole area the selection takes in, whichever was shown last.
  const view = views.findLast((v) => {
    const el = v.area.current;
    return v.whole !== null && !!el?.isConnected && coversAll(el);
  });
  if (!view?.whole || !e.clipboardData) return;
  const { text, html } = view.whole();
  e.clipboardData.setData("text/plain", text);
  if (html !== undefined) e.clipboardData.setData("text/html", html);
  e.preventDefault();
}

let listening = false;

function listen() {
  if (listening) return;
  listening = true;
  document.addEventListener("keydown", onKeyDown);
  document.addEventListener("copy", onCopy);
  window.addEventListener("beforeprint", () => setPrinting(true));
  window.addEventListener("afterprint", () => setPrinting(false));
}

/**
 * Makes `area` the document's selectable whole while it is shown; `whole` gives the document's
 * text for a copy of all of it (null where the area already holds all of it).
 */
export function useWholeDocument(
  area: RefObject<HTMLElement | null>,
  whole: (() => WholeText) | null,
): void {
  const view = useRef<WholeView>({ area, whole });
  useLayoutEffect(() => {
    view.current.area = area;
    view.current.whole = whole;
  });
  useLayoutEffect(() => {
    listen();
    const own = view.current;
    views.push(own);
    return () => {
      views.splice(views.indexOf(own), 1);
    };
  }, []);
}

let printing = false;
const printWatchers = new Set<() => void>();

function setPrinting(on: boolean) {
  if (printing === on) return;
  printing = on;
  // Drawn at once: the page is laid out for paper as soon as printing starts.
  flushSync(() => {
    for (const watcher of printWatchers) watcher();
  });
}

function watchPrinting(watcher: () => void) {
  printWatchers.add(watcher);
  return () => {
    printWatchers.delete(watcher);
  };
}

/** Whether the page is being printed: views draw all of their document meanwhile. */
export function usePrinting(): boolean {
  return useSyncExternalStore(watchPrinting, () => printing);
}

/** Prints the page with every view drawn whole; the print call returns once it has printed. */
export function printWholeDocument(): void {
  listen();
  setPrinting(true);
  try {
    window.print();
  } finally {
    setPrinting(false);
  }
}
