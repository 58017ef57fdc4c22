// "Select for compare" and "Compare with": each entry point (the file tree, the viewer menu) keeps
// its own compare source and pending tab, and tells for itself whether that tab still exists.
import { useCallback, useState } from "react";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore } from "@/shell/stores/appStore";
import { completeDiffTab, pendingDiffTab, type CompareFile, type DiffTabSpec } from "./diffContent";

export interface CompareState {
  source: CompareFile | null;
  pendingTabId: string | null;
}

export const noCompare: CompareState = { source: null, pendingTabId: null };

const readText = (path: string) => invokeCommand<string>("read_file_content", { path });

/**
 * Shows a compare tab: the pending tab (when it exists) becomes it, else it opens or an existing
 * tab with its id is activated as it is. A pending tab is never given the id of another tab: it is
 * dropped and the other one shown instead.
 */
export function placeDiffTab(
  pendingTabId: string | null,
  pendingExists: boolean,
  tab: DiffTabSpec,
) {
  const store = useAppStore.getState();
  const taken = store.tabs.some((t) => t.id === tab.id && t.id !== pendingTabId);
  if (pendingExists && pendingTabId !== null && !taken) {
    store.updateDiffTab(pendingTabId, tab.id, tab.name, tab.content);
    return;
  }
  if (pendingExists && pendingTabId !== null && taken) {
    useAppStore.setState((s) => ({
      tabs: s.tabs.filter((t) => !(t.id === pendingTabId && t.type === "diff")),
    }));
  }
  useAppStore.getState().openDiffTab(tab.id, tab.name, tab.content);
}

/** Reads the source from disk and shows it in a pending tab; the new state, or null on failure. */
export async function selectForCompare(
  state: CompareState,
  source: CompareFile,
  pendingExists: boolean,
): Promise<CompareState | null> {
  let text: string;
  try {
    text = await readText(source.path);
  } catch (error) {
    console.error("Error selecting for compare:", error);
    return null;
  }
  const tab = pendingDiffTab(source, text);
  placeDiffTab(state.pendingTabId, pendingExists, tab);
  return { source, pendingTabId: tab.id };
}

/**
 * Reads both files from disk (never from tabs) and shows the comparison; the cleared state, or
 * null when a read failed (logged under `logPrefix`, the source stays).
 */
export async function compareWith(
  state: CompareState,
  target: CompareFile,
  pendingExists: boolean,
  logPrefix: string,
): Promise<CompareState | null> {
  const source = state.source;
  if (!source) return null;
  let sourceText: string;
  let targetText: string;
  try {
    sourceText = await readText(source.path);
    targetText = await readText(target.path);
  } catch (error) {
    console.error(logPrefix, error);
    return null;
  }
  placeDiffTab(
    state.pendingTabId,
    pendingExists,
    completeDiffTab(source, sourceText, target, targetText),
  );
  return noCompare;
}

export interface CompareEntry {
  source: CompareFile | null;
  pendingTabId: string | null;
  /** `pendingExists` is the entry point's own view of whether its pending tab is open. */
  selectForCompare(source: CompareFile, pendingExists: boolean): Promise<void>;
  compareWith(target: CompareFile, pendingExists: boolean): Promise<void>;
}

/** One entry point's compare state; `logPrefix` names it in the log of a failed comparison. */
export function useCompareEntry(logPrefix: string): CompareEntry {
  const [state, setState] = useState<CompareState>(noCompare);
  const select = useCallback(
    async (source: CompareFile, pendingExists: boolean) => {
      const next = await selectForCompare(state, source, pendingExists);
      if (next) setState(next);
    },
    [state],
  );
  const compare = useCallback(
    async (target: CompareFile, pendingExists: boolean) => {
      const next = await compareWith(state, target, pendingExists, logPrefix);
      if (next) setState(next);
    },
    [state, logPrefix],
  );
  return {
    source: state.source,
    pendingTabId: state.pendingTabId,
    selectForCompare: select,
    compareWith: compare,
  };
}

/** Whether a tab of this id is open now (the viewer menu's test, made at the click). */
export function diffTabIsOpen(id: string | null): boolean {
  return id !== null && useAppStore.getState().tabs.some((t) => t.id === id);
}

/** The log prefixes of a failed "Compare with", one per entry point. */
export const TREE_COMPARE_LOG = "Error opening diff:";
export const VIEWER_COMPARE_LOG = "Error comparing files:";
