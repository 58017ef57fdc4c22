// Keeps the tree and the open tabs in step with the open folder on disk for as long as the
// folder is open, the sidebar shown or collapsed: tabs reload at every change, the tree at most
// once per 300 ms of quiet. The watch starts once the tree has been drawn: setting it up holds
// the native side for a while on a large folder, and the tree's first frame would wait for it.
// A change made before the watch is up is caught by the sidebar's reload, which waits for it.
import { useEffect } from "react";
import { listen, type UnlistenFn } from "@/framework";
import { invokeCommand } from "@/shell/invokeCommand";
import { getWindowLabel, isMainWindow, useAppStore } from "@/shell/stores/appStore";
import { refreshTree } from "@/workspace/home/useFolderSelection";
import { afterNextFrame } from "@/workspace/shared/afterNextFrame";
import { reloadChangedTabs } from "./reloadChangedTabs";

export const TREE_REFRESH_DEBOUNCE_MS = 300;

// One counter for the page's whole life: every watch of this window gets an id of its own. The
// native watch table is shared by all windows, so ids outside the main window carry its label.
let watchCounter = 0;

export function nextWatcherId(): string {
  watchCounter += 1;
  const id = `w-${watchCounter}`;
  return isMainWindow() ? id : `${getWindowLabel()}-${id}`;
}

// Settles once the open folder's watch is up and heard, or has failed: a reload that walks the
// folder after that misses no change, as the watch reports whatever the walk has passed.
let watchSettled: Promise<void> = Promise.resolve();

export function whenWatchSettled(): Promise<void> {
  return watchSettled;
}

export function useFolderWatcher(): void {
  const selectedFolder = useAppStore((s) => s.selectedFolder);

  useEffect(() => {
    if (!selectedFolder) return;
    const watcherId = nextWatcherId();
    let stopped = false;
    let unlisten: UnlistenFn | null = null;
    let timer: ReturnType<typeof setTimeout> | null = null;
    let settle = () => {};
    watchSettled = new Promise((settled) => (settle = settled));

    const onChange = (paths: unknown) => {
      if (stopped) return;
      if (timer !== null) clearTimeout(timer);
      timer = setTimeout(() => {
        timer = null;
        void refreshTree({ silent: true });
      }, TREE_REFRESH_DEBOUNCE_MS);
      void reloadChangedTabs(Array.isArray(paths) ? paths : []);
    };

    let started = false;
    const start = async () => {
      started = true;
      try {
        await invokeCommand("start_watching", { path: selectedFolder, watcherId });
        if (stopped) return;
        const registered = await listen<unknown>("fs-changed", (event) => onChange(event.payload));
        // A registration that completes after the clean-up is undone at once.
        if (stopped) registered();
        else unlisten = registered;
      } catch {
        // Without a watch the folder is simply not followed.
      } finally {
        settle();
      }
    };
    const cancelStart = afterNextFrame(() => void start());

    return () => {
      stopped = true;
      settle();
      cancelStart();
      if (timer !== null) clearTimeout(timer);
      unlisten?.();
      if (started) invokeCommand("stop_watching", { watcherId }).catch(() => {});
    };
  }, [selectedFolder]);
}
