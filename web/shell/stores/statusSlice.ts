// Whether the content panel is loading, the error it shows instead of a document, the notice of a
// file that could not be opened, shown over the document that stays, and why each archive of the
// tree that could not be opened was not.
import type { AppSlice, AppState } from "./appSlice";

export interface StatusData {
  isLoading: boolean;
  error: string | null;
  /** The tab the error belongs to (it shows only there); null: it stands for the whole panel. */
  errorTabId: string | null;
  /** Which file could not be opened, and why; it goes with the next open or another tab. */
  openFailure: string | null;
  /** Archive path to the text of its last failed expansion, shown under its row. */
  archiveFailures: ReadonlyMap<string, string>;
}

export interface StatusActions {
  setLoading: (loading: boolean) => void;
  setError: (message: string | null, tabId?: string | null) => void;
  setOpenFailure: (message: string | null) => void;
  /** Sets or (with null) clears why the archive could not be opened. */
  setArchiveFailure: (path: string, message: string | null) => void;
}

export function initialStatusData(): StatusData {
  return {
    isLoading: false,
    error: null,
    errorTabId: null,
    openFailure: null,
    archiveFailures: new Map(),
  };
}

export const createStatusSlice: AppSlice<StatusData & StatusActions> = (set) => ({
  ...initialStatusData(),

  setLoading: (isLoading) => set({ isLoading }),
  setError: (error, tabId = null) => set({ error, errorTabId: error === null ? null : tabId }),
  setOpenFailure: (openFailure) => set({ openFailure }),
  setArchiveFailure: (path, message) =>
    set((s) => {
      if (message === null && !s.archiveFailures.has(path)) return {};
      const archiveFailures = new Map(s.archiveFailures);
      if (message === null) archiveFailures.delete(path);
      else archiveFailures.set(path, message);
      return { archiveFailures };
    }),
});

/** Why an archive could not be opened belongs to the folder it is in: it goes with the folder. */
export function archiveFailuresOutlivedTheirFolder(s: AppState, prev: AppState): boolean {
  return s.selectedFolder !== prev.selectedFolder && s.archiveFailures.size > 0;
}

/**
 * A tab's error is the outcome of one action on it: it goes once the tab is left or closed, so
 * coming back shows the tab's own content again.
 */
export function errorOutlivedItsTab(s: AppState, prev: AppState): boolean {
  const owner = s.errorTabId;
  if (owner === null) return false;
  const left = prev.activeTabId === owner && s.activeTabId !== owner;
  return left || !s.tabs.some((tab) => tab.id === owner);
}

/** The error the content panel shows over the active tab, if any. */
export function shownError(
  s: Pick<StatusData, "error" | "errorTabId"> & { activeTabId: string | null },
): string | null {
  if (s.error === null) return null;
  return s.errorTabId === null || s.errorTabId === s.activeTabId ? s.error : null;
}
