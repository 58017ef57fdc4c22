import { removeFakeBridge } from "@/framework/testing";
import { loadAppStore } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: editing", () => {
  it("enters edit mode in the default view mode every time and pins a preview tab", async () => {
    const { store, settings } = await loadAppStore();
    const s = () => store.getState();
    settings.getState().setDefaultEditorViewMode("split");
    s().openPreviewTab("/p/a", "a", "A");
    s().setEditingTab("/p/a");
    expect(s().editorViewMode).toBe("split");
    expect(s().previewTabId).toBeNull();
    expect(s().tabs[0].isPreview).toBeUndefined();
    s().setEditorViewMode("preview");
    s().setEditingTab(null);
    expect(s().editorViewMode).toBe("split");
  });

  it.each([
    ["no edits", undefined, false],
    ["equal text", "line\n", false],
    ["only trailing blank lines and spaces added", "line\n\n  \n", false],
    ["a real change", "line!\n", true],
    ["leading white space", " line\n", true],
  ])("exitEditMode with %s", async (_name, edited, kept) => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().openTab("/p/a", "a", "line\n");
    s().setEditingTab("/p/a");
    if (edited !== undefined) s().updateTabEditedContent("/p/a", edited);
    s().setEditorViewMode("split");
    s().exitEditMode();
    expect(s().tabs[0].editedContent !== undefined).toBe(kept);
    expect(s().editingTabId).toBeNull();
    expect(s().editorViewMode).toBe("raw");
  });

  it("pins a preview tab on editing, keeps text typed during a save, and reloads only clean tabs", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().openPreviewTab("/p/a", "a", "A");
    s().updateTabEditedContent("/p/a", "A");
    expect(s().previewTabId).toBeNull();
    expect(s().tabs[0]).toEqual({
      id: "/p/a",
      path: "/p/a",
      name: "a",
      content: "A",
      editedContent: "A",
    });

    s().updateTabEditedContent("/p/a", "A2");
    s().markTabSaved("/p/a", "A2");
    expect(s().tabs[0].content).toBe("A2");
    expect(s().tabs[0].editedContent).toBeUndefined();

    s().updateTabEditedContent("/p/a", "A3 typed during the write");
    s().markTabSaved("/p/a", "A3");
    expect(s().tabs[0].content).toBe("A3");
    expect(s().tabs[0].editedContent).toBe("A3 typed during the write");

    s().openTab("/p/b", "b", "B");
    s().reloadTabContent("/p/a", "disk");
    s().reloadTabContent("/p/b", "disk");
    expect(s().tabs.map((t) => t.content)).toEqual(["A3", "disk"]);
  });
});
