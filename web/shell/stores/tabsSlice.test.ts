import { removeFakeBridge } from "@/framework/testing";
import { loadAppStore, openFiles, tabIds } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: opening tabs", () => {
  it("replaces the preview tab in place without recording it, and pins it on openTab", async () => {
    const { store } = await loadAppStore();
    openFiles(store, "a.md", "b.md");
    const s = () => store.getState();
    s().openPreviewTab("/p/c.md", "c.md", "C");
    s().openPreviewTab("/p/d.md", "d.md", "D");
    expect(tabIds(store)).toEqual(["/p/a.md", "/p/b.md", "/p/d.md"]);
    expect(s().previewTabId).toBe("/p/d.md");
    expect(s().recentlyClosed).toEqual([]);

    s().setError("Failed to read file");
    s().setActiveTab("/p/a.md");
    expect(s().error).toBeNull();
    s().openPreviewTab("/p/b.md", "b.md", "other");
    expect(s().activeTabId).toBe("/p/b.md");
    expect(s().previewTabId).toBe("/p/d.md");

    s().openTab("/p/d.md", "d.md", "new text");
    const d = s().tabs[2];
    expect(d).toEqual({ id: "/p/d.md", path: "/p/d.md", name: "d.md", content: "D" });
    expect(s().previewTabId).toBeNull();
    expect(s().activeTabId).toBe("/p/d.md");
  });

  it("opens each special tab once with its localised name, and diff tabs by id", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().openSearchTab();
    s().openSearchTabWithQuery("needle");
    s().openSettingsTab();
    s().openChatTab();
    s().openDiffTab("diff-pending:/p/a", "a ↔ ...", "{}");
    expect(s().tabs.map((t) => [t.id, t.path, t.type])).toEqual([
      ["__search__", "", "search"],
      ["__settings__", "", "settings"],
      ["__chat__", "", "chat"],
      ["diff-pending:/p/a", "diff-pending:/p/a", "diff"],
    ]);
    expect(s().pendingSearchQuery).toBe("needle");
    expect(s().tabs[0].name).not.toBe("");

    s().updateDiffTab("diff-pending:/p/a", "diff:/p/a:/p/b", "a ↔ b", '{"x":1}');
    expect(s().tabs[3]).toMatchObject({
      id: "diff:/p/a:/p/b",
      path: "diff:/p/a:/p/b",
      name: "a ↔ b",
    });
    expect(s().activeTabId).toBe("diff:/p/a:/p/b");
    s().updateDiffTab("__search__", "x", "x", "x");
    expect(s().tabs[0].id).toBe("__search__");
  });

  it("carries renamed files and the tabs below a renamed folder, with their roles", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    openFiles(store, "docs/a.md", "docs/sub/b.md", "docsx.md");
    s().openPreviewTab("/p/docs/c.md", "c.md", "C");
    s().setEditingTab("/p/docs/a.md");
    s().setActiveTab("/p/docs/sub/b.md");
    s().openSearchTab();
    s().setActiveTab("/p/docs/sub/b.md");

    s().updateTabPath("/p/docs", "/p/notes", "notes");
    expect(tabIds(store)).toEqual([
      "/p/notes/a.md",
      "/p/notes/sub/b.md",
      "/p/docsx.md",
      "/p/notes/c.md",
      "__search__",
    ]);
    expect(s().tabs[0].name).toBe("docs/a.md");
    expect(s().activeTabId).toBe("/p/notes/sub/b.md");
    expect(s().previewTabId).toBe("/p/notes/c.md");
    expect(s().editingTabId).toBe("/p/notes/a.md");

    s().updateTabPath("/p/docsx.md", "/p/y.md", "y.md");
    expect(s().tabs[2]).toMatchObject({ id: "/p/y.md", path: "/p/y.md", name: "y.md" });
    const before = s().tabs;
    s().updateTabPath("/nothing", "/else", "else");
    expect(s().tabs).toBe(before);
  });
});
