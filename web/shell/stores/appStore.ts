// One window's workspace: the open folder and its tree, the tabs and the sidebar, composed of
// one slice per concern. Only the folder, the sidebar and the folder left last are persisted.
import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";
import type { AppData, AppState } from "./appSlice";
import { createClosedTabsSlice, initialClosedTabsData } from "./closedTabsSlice";
import { createEditSlice, initialEditData } from "./editSlice";
import { createLayoutSlice, initialLayoutData } from "./layoutSlice";
import { createLeavingSlice } from "./leavingSlice";
import { createSearchSlice, initialSearchData } from "./searchSlice";
import {
  archiveFailuresOutlivedTheirFolder,
  createStatusSlice,
  errorOutlivedItsTab,
  initialStatusData,
} from "./statusSlice";
import { createTabsSlice, initialTabsData } from "./tabsSlice";
import { createTreeSlice, initialTreeData } from "./treeSlice";
import { windowStorageKey } from "./windowLabel";
import {
  WORKSPACE_STORE_VERSION,
  mergeStoredWorkspace,
  persistedWorkspace,
} from "./workspacePersistence";

export type { AppActions, AppData, AppState } from "./appSlice";
export type { FileTreeNode } from "./fileTreeNode";
export { shownError } from "./statusSlice";
export * from "./tabRecord";
export { getWindowLabel, isMainWindow, windowStorageKey } from "./windowLabel";
export { mergeStoredWorkspace } from "./workspacePersistence";

export function initialAppData(): AppData {
  return {
    ...initialTreeData(),
    ...initialTabsData(),
    ...initialEditData(),
    ...initialClosedTabsData(),
    ...initialStatusData(),
    ...initialLayoutData(),
    ...initialSearchData(),
  };
}

export const useAppStore = create<AppState>()(
  persist(
    (...store) => ({
      ...createTreeSlice(...store),
      ...createTabsSlice(...store),
      ...createEditSlice(...store),
      ...createClosedTabsSlice(...store),
      ...createStatusSlice(...store),
      ...createLayoutSlice(...store),
      ...createSearchSlice(...store),
      ...createLeavingSlice(...store),
    }),
    {
      name: windowStorageKey(),
      version: WORKSPACE_STORE_VERSION,
      storage: createJSONStorage(() => localStorage),
      partialize: persistedWorkspace,
      merge: (stored, current) => mergeStoredWorkspace(stored, current),
    },
  ),
);

useAppStore.subscribe((s, prev) => {
  if (errorOutlivedItsTab(s, prev)) useAppStore.setState({ error: null, errorTabId: null });
  if (archiveFailuresOutlivedTheirFolder(s, prev))
    useAppStore.setState({ archiveFailures: new Map() });
  // A failed open is news only until another tab is shown.
  if (
    s.openFailure !== null &&
    s.openFailure === prev.openFailure &&
    s.activeTabId !== prev.activeTabId
  ) {
    useAppStore.setState({ openFailure: null });
  }
});
