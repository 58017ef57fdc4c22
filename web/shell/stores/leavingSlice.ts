// Leaving the opened folder: back to the home screen, or forgetting the workspace altogether.
// Both keep the sidebar and the loading state.
import type { AppSlice, AppState } from "./appSlice";

export interface LeavingActions {
  /** Remembers the folder it leaves and drops the view mode back to raw. */
  goToMenu: () => void;
  /** Forgets the folder left last and the pending search too; the view mode stays. */
  reset: () => void;
}

/** What belongs to the folder being left: its tree, its tabs and the error shown over them. */
function folderLeft(): Partial<AppState> {
  return {
    selectedFolder: null,
    folderTree: null,
    activeTabId: null,
    previewTabId: null,
    editingTabId: null,
    error: null,
    openFailure: null,
    tabs: [],
    recentlyClosed: [],
    expandedFolders: new Set(),
  };
}

export const createLeavingSlice: AppSlice<LeavingActions> = (set) => ({
  goToMenu: () =>
    set((s) => ({ ...folderLeft(), lastSessionFolder: s.selectedFolder, editorViewMode: "raw" })),

  reset: () => set({ ...folderLeft(), lastSessionFolder: null, pendingSearchQuery: null }),
});
