// One window's workspace: the open folder and its tree, the tabs and the sidebar. Only the folder,
// the sidebar and the folder left last are persisted, under a key of this window's own.
import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";
import { t } from "@/locales/i18n";
import { compareTreeNodes, mapTree, type FileTreeNode } from "./fileTreeNode";
import { useSettingsStore } from "./settingsStore";
import type { EditorViewMode } from "./settingsSchema";
import {
  CHAT_TAB_ID,
  SEARCH_TAB_ID,
  SETTINGS_TAB_ID,
  SPECIAL_TAB_TITLE_KEYS,
  editsAreEmpty,
  isFileTab,
  pinned,
  recordClosed,
  withoutEdits,
  type TabRecord,
} from "./tabRecord";
import { windowStorageKey } from "./windowLabel";

export type { FileTreeNode } from "./fileTreeNode";
export * from "./tabRecord";
export { getWindowLabel, isMainWindow, windowStorageKey } from "./windowLabel";

export interface AppData {
  selectedFolder: string | null;
  folderTree: FileTreeNode | null;
  tabs: TabRecord[];
  activeTabId: string | null;
  previewTabId: string | null;
  editingTabId: string | null;
  editorViewMode: EditorViewMode;
  recentlyClosed: TabRecord[];
  isLoading: boolean;
  error: string | null;
  /** The tab the error belongs to (it shows only there); null: it stands for the whole panel. */
  errorTabId: string | null;
  sidebarWidth: number;
  sidebarCollapsed: boolean;
  expandedFolders: Set<string>;
  lastSessionFolder: string | null;
  pendingSearchQuery: string | null;
}

export interface AppActions {
  setSelectedFolder: (path: string | null) => void;
  setFolderTree: (tree: FileTreeNode | null) => void;
  setLoading: (loading: boolean) => void;
  setError: (message: string | null, tabId?: string | null) => void;
  setSidebarWidth: (width: number) => void;
  toggleSidebar: () => void;
  toggleFolder: (path: string) => void;
  setActiveTab: (id: string | null) => void;
  setEditorViewMode: (mode: EditorViewMode) => void;
  clearPendingSearchQuery: () => void;
  openTab: (path: string, name: string, content: string, readOnly?: boolean) => void;
  openPreviewTab: (path: string, name: string, content: string, readOnly?: boolean) => void;
  pinTab: (id: string) => void;
  openSearchTab: () => void;
  openSearchTabWithQuery: (query: string) => void;
  openSettingsTab: () => void;
  openChatTab: () => void;
  openDiffTab: (id: string, name: string, content: string) => void;
  updateDiffTab: (oldId: string, newId: string, name: string, content: string) => void;
  updateTabPath: (oldPath: string, newPath: string, newName: string) => void;
  closeTab: (id: string) => void;
  closeOtherTabs: (id: string) => void;
  closeTabsToLeft: (id: string) => void;
  closeTabsToRight: (id: string) => void;
  closeAllTabs: () => void;
  reopenLastClosed: () => void;
  setEditingTab: (id: string | null) => void;
  exitEditMode: () => void;
  updateTabEditedContent: (id: string, text: string) => void;
  markTabSaved: (id: string, text: string) => void;
  reloadTabContent: (path: string, text: string) => void;
  insertEmptyFolder: (parentPath: string, name: string, path: string) => void;
  injectArchiveChildren: (archivePath: string, children: FileTreeNode[]) => void;
  goToMenu: () => void;
  reset: () => void;
}

export type AppState = AppData & AppActions;

type PersistedApp = Pick<
  AppData,
  "selectedFolder" | "sidebarWidth" | "sidebarCollapsed" | "lastSessionFolder"
>;

export function initialAppData(): AppData {
  return {
    selectedFolder: null,
    folderTree: null,
    tabs: [],
    activeTabId: null,
    previewTabId: null,
    editingTabId: null,
    editorViewMode: "raw",
    recentlyClosed: [],
    isLoading: false,
    error: null,
    errorTabId: null,
    sidebarWidth: 280,
    sidebarCollapsed: false,
    expandedFolders: new Set(),
    lastSessionFolder: null,
    pendingSearchQuery: null,
  };
}

/** Takes the four persisted fields from storage, each only when it has the right type. */
export function mergeStoredWorkspace(stored: unknown, current: AppState): AppState {
  if (typeof stored !== "object" || stored === null) return current;
  const s = stored as Record<string, unknown>;
  const next = { ...current };
  const pathOrNull = (v: unknown) => v === null || typeof v === "string";
  if (pathOrNull(s.selectedFolder)) next.selectedFolder = s.selectedFolder as string | null;
  if (typeof s.sidebarWidth === "number" && Number.isFinite(s.sidebarWidth)) {
    next.sidebarWidth = s.sidebarWidth;
  }
  if (typeof s.sidebarCollapsed === "boolean") next.sidebarCollapsed = s.sidebarCollapsed;
  if (pathOrNull(s.lastSessionFolder))
    next.lastSessionFolder = s.lastSessionFolder as string | null;
  return next;
}

function isUnder(path: string, folder: string): boolean {
  const prefix = folder.endsWith("/") ? folder : `${folder}/`;
  return path.startsWith(prefix);
}

function moved(path: string, oldPath: string, newPath: string): string {
  return path === oldPath ? newPath : newPath + path.slice(oldPath.length);
}

function openSpecial(
  state: AppState,
  id: string,
  type: keyof typeof SPECIAL_TAB_TITLE_KEYS,
): Partial<AppState> {
  if (state.tabs.some((tab) => tab.id === id)) return { activeTabId: id };
  const tab: TabRecord = { id, path: "", name: t(SPECIAL_TAB_TITLE_KEYS[type]), content: "", type };
  return { tabs: [...state.tabs, tab], activeTabId: id };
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

export const useAppStore = create<AppState>()(
  persist(
    (set, get) => {
      const updateTab = (id: string, change: (tab: TabRecord) => TabRecord) =>
        set((s) => ({ tabs: s.tabs.map((tab) => (tab.id === id ? change(tab) : tab)) }));

      return {
        ...initialAppData(),

        setSelectedFolder: (selectedFolder) => set({ selectedFolder }),
        setFolderTree: (folderTree) => set({ folderTree, sidebarCollapsed: false }),
        setLoading: (isLoading) => set({ isLoading }),
        setError: (error, tabId = null) =>
          set({ error, errorTabId: error === null ? null : tabId }),
        setSidebarWidth: (sidebarWidth) => set({ sidebarWidth }),
        toggleSidebar: () => set((s) => ({ sidebarCollapsed: !s.sidebarCollapsed })),
        toggleFolder: (path) =>
          set((s) => {
            const expandedFolders = new Set(s.expandedFolders);
            if (expandedFolders.has(path)) expandedFolders.delete(path);
            else expandedFolders.add(path);
            return { expandedFolders };
          }),
        // Choosing a tab shows its own content, except when it is the tab whose action failed
        // while another one was shown: the failure waits there to be seen.
        setActiveTab: (activeTabId) =>
          set((s) =>
            s.errorTabId === activeTabId && s.activeTabId !== activeTabId
              ? { activeTabId }
              : { activeTabId, error: null, errorTabId: null },
          ),
        setEditorViewMode: (editorViewMode) => set({ editorViewMode }),
        clearPendingSearchQuery: () => set({ pendingSearchQuery: null }),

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
        openSearchTabWithQuery: (query) =>
          set((s) => ({
            ...openSpecial(s, SEARCH_TAB_ID, "search"),
            pendingSearchQuery: query,
          })),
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

        setEditingTab: (id) =>
          set((s) => {
            const editorViewMode = useSettingsStore.getState().defaultEditorViewMode;
            if (id === null || id !== s.previewTabId) {
              return { editingTabId: id, editorViewMode };
            }
            return {
              editingTabId: id,
              editorViewMode,
              tabs: s.tabs.map((t) => (t.id === id ? pinned(t) : t)),
              previewTabId: null,
            };
          }),

        exitEditMode: () =>
          set((s) => {
            const id = s.editingTabId;
            const tabs =
              id === null
                ? s.tabs
                : s.tabs.map((t) => (t.id === id && editsAreEmpty(t) ? withoutEdits(t) : t));
            return { tabs, editingTabId: null, editorViewMode: "raw" };
          }),

        updateTabEditedContent: (id, text) =>
          set((s) => {
            if (!s.tabs.some((t) => t.id === id)) return s;
            const isPreview = s.previewTabId === id;
            return {
              tabs: s.tabs.map((t) => (t.id === id ? { ...pinned(t), editedContent: text } : t)),
              previewTabId: isPreview ? null : s.previewTabId,
            };
          }),

        // Text typed while the write ran stays as the tab's edits.
        markTabSaved: (id, text) =>
          updateTab(id, (t) => {
            const saved = withoutEdits({ ...t, content: text });
            return t.editedContent !== undefined && t.editedContent !== text
              ? { ...saved, editedContent: t.editedContent }
              : saved;
          }),

        reloadTabContent: (path, text) =>
          set((s) => ({
            tabs: s.tabs.map((t) =>
              t.path === path && t.editedContent === undefined ? { ...t, content: text } : t,
            ),
          })),

        insertEmptyFolder: (parentPath, name, path) => {
          const tree = get().folderTree;
          if (!tree) return;
          const node: FileTreeNode = {
            name,
            path,
            isDirectory: true,
            isArchive: false,
            isHidden: false,
            children: [],
            extension: null,
          };
          const folderTree = mapTree(
            tree,
            (n) =>
              n.isDirectory &&
              n.path === parentPath &&
              n.children !== null &&
              !n.children.some((c) => c.path === path),
            (n) => ({ ...n, children: [...(n.children ?? []), node].sort(compareTreeNodes) }),
          );
          if (folderTree !== tree) set({ folderTree });
        },

        injectArchiveChildren: (archivePath, children) => {
          const tree = get().folderTree;
          if (!tree) return;
          set({
            folderTree: mapTree(
              tree,
              (n) => n.path === archivePath,
              (n) => ({ ...n, children }),
            ),
          });
        },

        goToMenu: () =>
          set((s) => ({
            lastSessionFolder: s.selectedFolder,
            selectedFolder: null,
            folderTree: null,
            activeTabId: null,
            previewTabId: null,
            editingTabId: null,
            error: null,
            tabs: [],
            recentlyClosed: [],
            expandedFolders: new Set(),
            editorViewMode: "raw",
          })),

        reset: () =>
          set({
            selectedFolder: null,
            folderTree: null,
            activeTabId: null,
            previewTabId: null,
            editingTabId: null,
            error: null,
            lastSessionFolder: null,
            pendingSearchQuery: null,
            tabs: [],
            recentlyClosed: [],
            expandedFolders: new Set(),
          }),
      };
    },
    {
      name: windowStorageKey(),
      version: 0,
      storage: createJSONStorage(() => localStorage),
      partialize: (s): PersistedApp => ({
        selectedFolder: s.selectedFolder,
        sidebarWidth: s.sidebarWidth,
        sidebarCollapsed: s.sidebarCollapsed,
        lastSessionFolder: s.lastSessionFolder,
      }),
      merge: (stored, current) => mergeStoredWorkspace(stored, current),
    },
  ),
);

// A tab's error is the outcome of one action on it: it goes once the tab is left or closed, so
// coming back shows the tab's own content again.
useAppStore.subscribe((s, prev) => {
  const owner = s.errorTabId;
  if (owner === null) return;
  const left = prev.activeTabId === owner && s.activeTabId !== owner;
  if (left || !s.tabs.some((tab) => tab.id === owner)) {
    useAppStore.setState({ error: null, errorTabId: null });
  }
});

/** The error the content panel shows over the active tab, if any. */
export function shownError(
  s: Pick<AppData, "error" | "errorTabId" | "activeTabId">,
): string | null {
  if (s.error === null) return null;
  return s.errorTabId === null || s.errorTabId === s.activeTabId ? s.error : null;
}
