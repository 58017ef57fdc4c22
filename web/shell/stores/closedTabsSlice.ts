// Closing tabs one by one or in groups, and the recently closed ones that can be reopened.
import type { AppSlice, AppState } from "./appSlice";
import { recordClosed, withoutEdits, type TabRecord } from "./tabRecord";

export interface ClosedTabsData {
  /** Newest first. */
  recentlyClosed: TabRecord[];
}

export interface ClosedTabsActions {
  closeTab: (id: string) => void;
  closeOtherTabs: (id: string) => void;
  closeTabsToLeft: (id: string) => void;
  closeTabsToRight: (id: string) => void;
  closeAllTabs: () => void;
  reopenLastClosed: () => void;
}

export function initialClosedTabsData(): ClosedTabsData {
  return { recentlyClosed: [] };
}

/** The tabs that stay after a group closing, with the ids that still name one of them. */
function keepOnly(state: AppState, remaining: TabRecord[], removed: TabRecord[], id: string) {
  const has = (tabId: string | null) => tabId !== null && remaining.some((t) => t.id === tabId);
  return {
    tabs: remaining,
    recentlyClosed: recordClosed(removed, state.previewTabId, state.recentlyClosed),
    activeTabId: has(state.activeTabId) ? state.activeTabId : id,
    editingTabId: has(state.editingTabId) ? state.editingTabId : null,
    previewTabId: has(state.previewTabId) ? state.previewTabId : null,
  };
}

export const createClosedTabsSlice: AppSlice<ClosedTabsData & ClosedTabsActions> = (set) => ({
  ...initialClosedTabsData(),

  closeTab: (id) =>
    set((s) => {
      const index = s.tabs.findIndex((t) => t.id === id);
      if (index < 0) return s;
      const closed = s.tabs[index];
      const tabs = s.tabs.filter((_, i) => i !== index);
      let activeTabId = s.activeTabId;
      if (activeTabId === id) {
        activeTabId = tabs.length > 0 ? tabs[Math.min(index, tabs.length - 1)].id : null;
      }
      return {
        tabs,
        activeTabId,
        editingTabId: s.editingTabId === id ? null : s.editingTabId,
        previewTabId: s.previewTabId === id ? null : s.previewTabId,
        recentlyClosed: recordClosed([closed], s.previewTabId, s.recentlyClosed),
      };
    }),

  closeAllTabs: () =>
    set((s) => ({
      tabs: [],
      recentlyClosed: recordClosed(s.tabs, s.previewTabId, s.recentlyClosed),
      activeTabId: null,
      previewTabId: null,
      editingTabId: null,
    })),

  // An id that names no tab changes nothing, rather than closing every tab.
  closeOtherTabs: (id) =>
    set((s) => {
      const kept = s.tabs.find((t) => t.id === id);
      if (!kept) return s;
      const removed = s.tabs.filter((t) => t !== kept);
      return {
        ...keepOnly(s, [kept], removed, id),
        activeTabId: id,
      };
    }),

  closeTabsToLeft: (id) =>
    set((s) => {
      const index = s.tabs.findIndex((t) => t.id === id);
      if (index <= 0) return s;
      return keepOnly(s, s.tabs.slice(index), s.tabs.slice(0, index), id);
    }),

  closeTabsToRight: (id) =>
    set((s) => {
      const index = s.tabs.findIndex((t) => t.id === id);
      if (index < 0 || index === s.tabs.length - 1) return s;
      return keepOnly(s, s.tabs.slice(0, index + 1), s.tabs.slice(index + 1), id);
    }),

  reopenLastClosed: () =>
    set((s) => {
      const [entry, ...rest] = s.recentlyClosed;
      if (!entry) return s;
      if (s.tabs.some((t) => t.id === entry.id)) {
        return { recentlyClosed: rest, activeTabId: entry.id };
      }
      return {
        recentlyClosed: rest,
        tabs: [...s.tabs, withoutEdits(entry)],
        activeTabId: entry.id,
      };
    }),
});
