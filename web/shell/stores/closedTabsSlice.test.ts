import { removeFakeBridge } from "@/framework/testing";
import { closedIds, loadAppStore, openFiles, tabIds } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: closing tabs", () => {
  it.each([
    ["the active middle tab activates its right neighbour", "b", "b", "c"],
    ["the active last tab activates the new last tab", "c", "c", "b"],
    ["an inactive tab keeps the active one", "c", "a", "a"],
  ])("closing %s", async (_name, closed, active, expected) => {
    const { store } = await loadAppStore();
    openFiles(store, "a", "b", "c");
    store.getState().setActiveTab(`/p/${active}`);
    store.getState().closeTab(`/p/${closed}`);
    expect(store.getState().activeTabId).toBe(`/p/${expected}`);
  });

  it("records file and compare tabs, never special or preview tabs", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    openFiles(store, "a");
    s().openSearchTab();
    s().openSettingsTab();
    s().openChatTab();
    s().openDiffTab("diff:/p/a:/p/b", "a ↔ b", "{}");
    s().openPreviewTab("/p/pre", "pre", "P");
    s().setEditingTab("/p/a");
    s().updateTabEditedContent("/p/a", "edited");
    for (const id of [...tabIds(store)]) s().closeTab(id);
    expect(closedIds(store)).toEqual(["diff:/p/a:/p/b", "/p/a"]);
    expect(s().recentlyClosed[1].editedContent).toBe("edited");
    expect(s().activeTabId).toBeNull();
    expect(s().editingTabId).toBeNull();
    expect(s().previewTabId).toBeNull();
  });

  it("keeps the 20 most recently closed and reopens without unsaved edits", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    const names = Array.from({ length: 25 }, (_, i) => `f${i}`);
    openFiles(store, ...names);
    s().updateTabEditedContent("/p/f24", "unsaved");
    for (const n of names) s().closeTab(`/p/${n}`);
    expect(closedIds(store)).toEqual(
      names
        .slice(5)
        .reverse()
        .map((n) => `/p/${n}`),
    );
    s().reopenLastClosed();
    expect(s().tabs).toEqual([
      { id: "/p/f24", path: "/p/f24", name: "f24", content: "text of f24" },
    ]);
    expect(s().activeTabId).toBe("/p/f24");
    expect(closedIds(store)).toHaveLength(19);
  });

  it("records group closings in strip order at the head of the list", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    openFiles(store, "x");
    s().closeTab("/p/x");
    openFiles(store, "a", "b", "c");
    s().closeAllTabs();
    expect(closedIds(store)).toEqual(["/p/a", "/p/b", "/p/c", "/p/x"]);
    s().reopenLastClosed();
    expect(tabIds(store)).toEqual(["/p/a"]);
    openFiles(store, "b");
    s().setActiveTab("/p/a");
    s().reopenLastClosed();
    expect(tabIds(store)).toEqual(["/p/a", "/p/b"]);
    expect(s().activeTabId).toBe("/p/b");
    expect(closedIds(store)).toEqual(["/p/c", "/p/x"]);
  });

  it("closes the others of an existing tab only, and leaves unknown ids alone", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    openFiles(store, "a", "b", "c");
    s().setEditingTab("/p/a");
    s().closeOtherTabs("/p/missing");
    expect(tabIds(store)).toEqual(["/p/a", "/p/b", "/p/c"]);
    s().closeOtherTabs("/p/b");
    expect(tabIds(store)).toEqual(["/p/b"]);
    expect(s().activeTabId).toBe("/p/b");
    expect(s().editingTabId).toBeNull();
    expect(closedIds(store)).toEqual(["/p/a", "/p/c"]);
  });

  it("closes to the left or right, doing nothing at the strip's ends", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    openFiles(store, "a", "b", "c", "d");
    s().closeTabsToLeft("/p/a");
    s().closeTabsToRight("/p/d");
    expect(tabIds(store)).toHaveLength(4);
    expect(s().recentlyClosed).toEqual([]);

    s().setActiveTab("/p/a");
    s().closeTabsToLeft("/p/c");
    expect(tabIds(store)).toEqual(["/p/c", "/p/d"]);
    expect(s().activeTabId).toBe("/p/c");
    s().closeTabsToRight("/p/c");
    expect(tabIds(store)).toEqual(["/p/c"]);
    expect(s().activeTabId).toBe("/p/c");
    expect(closedIds(store)).toEqual(["/p/d", "/p/a", "/p/b"]);
  });
});
