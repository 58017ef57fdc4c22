// Edit mode (which tab is edited and how the editor is laid out) and the text the tabs hold.
import type { AppSlice } from "./appSlice";
import type { EditorViewMode } from "./settingsSchema";
import { useSettingsStore } from "./settingsStore";
import { editsAreEmpty, pinned, withoutEdits, type TabRecord } from "./tabRecord";

export interface EditData {
  editingTabId: string | null;
  editorViewMode: EditorViewMode;
}

export interface EditActions {
  setEditingTab: (id: string | null) => void;
  exitEditMode: () => void;
  setEditorViewMode: (mode: EditorViewMode) => void;
  updateTabEditedContent: (id: string, text: string) => void;
  markTabSaved: (id: string, text: string) => void;
  reloadTabContent: (path: string, text: string) => void;
}

export function initialEditData(): EditData {
  return { editingTabId: null, editorViewMode: "raw" };
}

export const createEditSlice: AppSlice<EditData & EditActions> = (set) => {
  const updateTab = (id: string, change: (tab: TabRecord) => TabRecord) =>
    set((s) => ({ tabs: s.tabs.map((tab) => (tab.id === id ? change(tab) : tab)) }));

  return {
    ...initialEditData(),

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

    setEditorViewMode: (editorViewMode) => set({ editorViewMode }),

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
  };
};
