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

  it("takes an editor's unreported text before an action reads or replaces the tab's", async () => {
    const { store } = await loadAppStore();
    const edits = await import("./editSlice");
    const s = () => store.getState();
    s().openTab("/p/a", "a", "A");
    s().setEditingTab("/p/a");
    s().updateTabEditedContent("/p/a", "A1");
    // The editor holds more than it reported: each action takes it first, once.
    let unreported: string | null = "A1 and more";
    const release = edits.holdUnreportedEdits(() => {
      const text = unreported;
      unreported = null;
      if (text !== null) s().updateTabEditedContent("/p/a", text);
    });
    s().markTabSaved("/p/a", "A1");
    expect(s().tabs[0]).toMatchObject({ content: "A1", editedContent: "A1 and more" });

    unreported = "A1";
    s().updateTabPath("/p/a", "/p/b", "b");
    expect(s().tabs[0]).toMatchObject({ id: "/p/b", editedContent: "A1" });
    unreported = "A1";
    s().exitEditMode();
    expect(s().tabs[0].editedContent).toBeUndefined();

    release();
    unreported = "gone";
    edits.settleEdits();
    expect(unreported).toBe("gone");
  });
});
