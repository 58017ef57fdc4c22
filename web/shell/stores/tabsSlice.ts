// The open tabs in strip order, which one is shown and which one is the preview tab; opening,
// pinning and moving tabs.
import { t } from "@/locales/i18n";
import type { AppSlice, AppState } from "./appSlice";
import { settlingFirst } from "./editSlice";
import {
  CHAT_TAB_ID,
  SEARCH_TAB_ID,
  SETTINGS_TAB_ID,
  SPECIAL_TAB_TITLE_KEYS,
  isFileTab,
  pinned,
  type TabRecord,
} from "./tabRecord";

export interface TabsData {
  tabs: TabRecord[];
  activeTabId: string | null;
  previewTabId: string | null;
}

export interface TabsActions {
  setActiveTab: (id: string | null) => void;
  openTab: (path: string, name: string, content: string, readOnly?: boolean) => void;
  openPreviewTab: (path: string, name: string, content: string, readOnly?: boolean) => void;
  pinTab: (id: string) => void;
  openSearchTab: () => void;
  openSettingsTab: () => void;
  openChatTab: () => void;
  openDiffTab: (id: string, name: string, content: string) => void;
  updateDiffTab: (oldId: string, newId: string, name: string, content: string) => void;
  updateTabPath: (oldPath: string, newPath: string, newName: string) => void;
}

export function initialTabsData(): TabsData {
  return { tabs: [], activeTabId: null, previewTabId: null };
}

/** Shows the special tab of this id, adding it at the end when it is not open. */
export function openSpecial(
  state: AppState,
  id: string,
  type: keyof typeof SPECIAL_TAB_TITLE_KEYS,
): Partial<AppState> {
  if (state.tabs.some((tab) => tab.id === id)) return { activeTabId: id };
  const tab: TabRecord = { id, path: "", name: t(SPECIAL_TAB_TITLE_KEYS[type]), content: "", type };
  return { tabs: [...state.tabs, tab], activeTabId: id };
}

function isUnder(path: string, folder: string): boolean {
  const prefix = folder.endsWith("/") ? folder : `${folder}/`;
  return path.startsWith(prefix);
}

function moved(path: string, oldPath: string, newPath: string): string {
  return path === oldPath ? newPath : newPath + path.slice(oldPath.length);
}

export const createTabsSlice: AppSlice<TabsData & TabsActions> = (storeSet) => {
  // A tab moved or replaced takes the editor's latest text with it.
  const set = settlingFirst(storeSet);
  return {
    ...initialTabsData(),

    // Choosing a tab shows its own content, except when it is the tab whose action failed
    // while another one was shown: the failure waits there to be seen.
    setActiveTab: (activeTabId) =>
      set((s) =>
        s.errorTabId === activeTabId && s.activeTabId !== activeTabId
          ? { activeTabId }
          : { activeTabId, error: null, errorTabId: null },
      ),

    openTab: (path, name, content, readOnly) =>
      set((s) => {
        const existing = s.tabs.find((tab) => tab.path === path);
        if (existing) {
          if (existing.id !== s.previewTabId && !existing.isPreview) {
            return { activeTabId: existing.id };
          }
          return {
            tabs: s.tabs.map((tab) => (tab === existing ? pinned(tab) : tab)),
            activeTabId: existing.id,
            previewTabId: null,
          };
        }
        const tab: TabRecord = { id: path, path, name, content };
        if (readOnly) tab.readOnly = true;
        return { tabs: [...s.tabs, tab], activeTabId: path };
      }),

    openPreviewTab: (path, name, content, readOnly) =>
      set((s) => {
        const existing = s.tabs.find((tab) => tab.path === path);
        if (existing) return { activeTabId: existing.id };
        const tab: TabRecord = { id: path, path, name, content, isPreview: true };
        if (readOnly) tab.readOnly = true;
        const at = s.tabs.findIndex((t) => t.id === s.previewTabId);
        const tabs = at >= 0 ? s.tabs.map((t, i) => (i === at ? tab : t)) : [...s.tabs, tab];
        return { tabs, activeTabId: path, previewTabId: path };
      }),

    pinTab: (id) =>
      set((s) => {
        if (s.previewTabId !== id || !s.tabs.some((t) => t.id === id)) return s;
        return { tabs: s.tabs.map((t) => (t.id === id ? pinned(t) : t)), previewTabId: null };
      }),

    openSearchTab: () => set((s) => openSpecial(s, SEARCH_TAB_ID, "search")),
    openSettingsTab: () => set((s) => openSpecial(s, SETTINGS_TAB_ID, "settings")),
    openChatTab: () => set((s) => openSpecial(s, CHAT_TAB_ID, "chat")),

    openDiffTab: (id, name, content) =>
      set((s) => {
        if (s.tabs.some((t) => t.id === id)) return { activeTabId: id };
        const tab: TabRecord = { id, path: id, name, content, type: "diff" };
        return { tabs: [...s.tabs, tab], activeTabId: id };
      }),

    updateDiffTab: (oldId, newId, name, content) =>
      set((s) => {
        if (!s.tabs.some((t) => t.id === oldId && t.type === "diff")) return s;
        return {
          tabs: s.tabs.map((t) =>
            t.id === oldId && t.type === "diff"
              ? { ...t, id: newId, path: newId, name, content }
              : t,
          ),
          activeTabId: newId,
        };
      }),

    // A renamed file's tab, and the tabs of files below a renamed folder, move to the new
    // paths together with the active, preview and editing roles.
    updateTabPath: (oldPath, newPath, newName) =>
      set((s) => {
        const hit = (t: TabRecord) =>
          isFileTab(t) && (t.path === oldPath || isUnder(t.path, oldPath));
        if (!s.tabs.some(hit)) return s;
        const carry = (id: string | null) =>
          id !== null && (id === oldPath || isUnder(id, oldPath))
            ? moved(id, oldPath, newPath)
            : id;
        return {
          tabs: s.tabs.map((t) => {
            if (!hit(t)) return t;
            const path = moved(t.path, oldPath, newPath);
            return { ...t, id: path, path, name: t.path === oldPath ? newName : t.name };
          }),
          activeTabId: carry(s.activeTabId),
          previewTabId: carry(s.previewTabId),
          editingTabId: carry(s.editingTabId),
        };
      }),
  };
};
