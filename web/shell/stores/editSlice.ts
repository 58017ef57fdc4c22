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

// The code editor reports its text a moment after typing pauses (see the editor's text binding);
// these hand over what it has not reported yet, so nothing reads or replaces an older text.
const unreported = new Set<() => void>();

/** Registers an editor's way of reporting its latest text now; returns its removal. */
export function holdUnreportedEdits(report: () => void): () => void {
  unreported.add(report);
  return () => unreported.delete(report);
}

let settling = false;

/** Puts every editor's latest text into its tab; call it before reading a tab's edited text. */
export function settleEdits(): void {
  // A report stores its text through the store's own actions, which would settle again.
  if (settling) return;
  settling = true;
  try {
    for (const report of [...unreported]) report();
  } finally {
    settling = false;
  }
}

/** The store's `set`, settling the editors' texts first, so that an action sees the latest. */
export function settlingFirst<Set extends (...args: never[]) => void>(set: Set): Set {
  return ((...args: Parameters<Set>) => {
    settleEdits();
    set(...args);
  }) as Set;
}

export function initialEditData(): EditData {
  return { editingTabId: null, editorViewMode: "raw" };
}

export const createEditSlice: AppSlice<EditData & EditActions> = (storeSet) => {
  const set = settlingFirst(storeSet);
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
