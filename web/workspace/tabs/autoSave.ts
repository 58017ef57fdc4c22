// Auto-save: one runner per window, however many components ask for it, so each trigger writes
// the tab once.
import { useEffect } from "react";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore, type AutoSaveMode } from "@/shell/stores/settingsStore";
import { saveFile } from "./fileTabActions";
import { isModified } from "./unsavedTabs";

interface Watched {
  tabs: TabRecord[];
  activeTabId: string | null;
  mode: AutoSaveMode;
  delay: number;
}

function current(): Watched {
  const app = useAppStore.getState();
  const settings = useSettingsStore.getState();
  return {
    tabs: app.tabs,
    activeTabId: app.activeTabId,
    mode: settings.autoSave,
    delay: settings.autoSaveDelay,
  };
}

function modifiedTab(tabs: TabRecord[], id: string | null): TabRecord | undefined {
  if (id === null) return undefined;
  const tab = tabs.find((t) => t.id === id);
  return tab && isModified(tab) ? tab : undefined;
}

function startRunner(save: (id: string) => unknown): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  let last = current();
  // The tab active before the latest change of the active tab ("onFocusChange").
  let previousActive: string | null = last.activeTabId;

  const cancel = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  const armDelay = (w: Watched) => {
    cancel();
    if (w.mode !== "afterDelay") return;
    const id = w.activeTabId;
    if (!modifiedTab(w.tabs, id)) return;
    timer = setTimeout(() => {
      timer = null;
      if (id !== null) void save(id);
    }, w.delay);
  };

  const onChange = () => {
    const next = current();
    const prev = last;
    if (
      next.tabs === prev.tabs &&
      next.activeTabId === prev.activeTabId &&
      next.mode === prev.mode &&
      next.delay === prev.delay
    ) {
      return;
    }
    last = next;
    if (next.mode === "onFocusChange") {
      if (prev.mode !== "onFocusChange") {
        // The first active tab after the mode was chosen is only remembered.
        previousActive = next.activeTabId;
      } else if (next.activeTabId !== previousActive) {
        const left = modifiedTab(next.tabs, previousActive);
        previousActive = next.activeTabId;
        if (left) void save(left.id);
      }
    }
    armDelay(next);
  };

  const stopApp = useAppStore.subscribe(onChange);
  const stopSettings = useSettingsStore.subscribe(onChange);
  armDelay(last);
  return () => {
    cancel();
    stopApp();
    stopSettings();
  };
}

let users = 0;
let stopRunner: (() => void) | null = null;

/**
 * Starts the window's auto-save runner, or joins the running one; the returned function leaves
 * it, and the last to leave stops it (cancelling a pending save).
 */
export function startAutoSave(save: (id: string) => unknown = saveFile): () => void {
  users += 1;
  if (users === 1) stopRunner = startRunner(save);
  let left = false;
  return () => {
    if (left) return;
    left = true;
    users -= 1;
    if (users === 0) {
      stopRunner?.();
      stopRunner = null;
    }
  };
}

/** Runs auto-save while the workspace is mounted; mount it once per window (in the layout). */
export function useAutoSave(): void {
  useEffect(() => startAutoSave(), []);
}
