import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import type { FileTreeNode } from "./fileTreeNode";

async function load(label = "main", stored?: { key: string; text: string }) {
  vi.resetModules();
  installFakeBridge({}, label);
  if (stored) localStorage.setItem(stored.key, stored.text);
  const app = await import("./appStore");
  const settings = await import("./settingsStore");
  return { ...app, store: app.useAppStore, settings: settings.useSettingsStore };
}

afterEach(removeFakeBridge);

type Store = Awaited<ReturnType<typeof load>>["store"];

function open(store: Store, ...names: string[]) {
  for (const n of names) store.getState().openTab(`/p/${n}`, n, `text of ${n}`);
}

const ids = (store: Store) => store.getState().tabs.map((t) => t.id);
const closedIds = (store: Store) => store.getState().recentlyClosed.map((t) => t.id);

describe("workspace store: persistence", () => {
  it("persists only the four workspace fields under this window's key", async () => {
    const { store, windowStorageKey, isMainWindow } = await load("tavin-1700000000000");
    expect(isMainWindow()).toBe(false);
    expect(windowStorageKey()).toBe("tavin-storage-tavin-1700000000000");
    store.getState().setSelectedFolder("/p");
    open(store, "a.md");
    expect(JSON.parse(localStorage.getItem("tavin-storage-tavin-1700000000000")!)).toEqual({
      state: {
        selectedFolder: "/p",
        sidebarWidth: 280,
        sidebarCollapsed: false,
        lastSessionFolder: null,
      },
      version: 0,
    });
    expect(localStorage.getItem("tavin-storage")).toBeNull();
  });

  it("loads the stored fields of the main window's key and ignores anything else", async () => {
    const text = JSON.stringify({
      state: { selectedFolder: "/p", sidebarWidth: 300, sidebarCollapsed: "yes", tabs: 3 },
      version: 0,
    });
    const { store, windowStorageKey } = await load("main", { key: "tavin-storage", text });
    expect(windowStorageKey()).toBe("tavin-storage");
    const s = store.getState();
    expect(s.selectedFolder).toBe("/p");
    expect(s.sidebarWidth).toBe(300);
    expect(s.sidebarCollapsed).toBe(false);
    expect(s.tabs).toEqual([]);
  });
});

describe("workspace store: opening tabs", () => {
  it("replaces the preview tab in place without recording it, and pins it on openTab", async () => {
    const { store } = await load();
    open(store, "a.md", "b.md");
    const s = () => store.getState();
    s().openPreviewTab("/p/c.md", "c.md", "C");
    s().openPreviewTab("/p/d.md", "d.md", "D");
    expect(ids(store)).toEqual(["/p/a.md", "/p/b.md", "/p/d.md"]);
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
    const { store } = await load();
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
    const { store } = await load();
    const s = () => store.getState();
    open(store, "docs/a.md", "docs/sub/b.md", "docsx.md");
    s().openPreviewTab("/p/docs/c.md", "c.md", "C");
    s().setEditingTab("/p/docs/a.md");
    s().setActiveTab("/p/docs/sub/b.md");
    s().openSearchTab();
    s().setActiveTab("/p/docs/sub/b.md");

    s().updateTabPath("/p/docs", "/p/notes", "notes");
    expect(ids(store)).toEqual([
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

describe("workspace store: closing tabs", () => {
  it.each([
    ["the active middle tab activates its right neighbour", "b", "b", "c"],
    ["the active last tab activates the new last tab", "c", "c", "b"],
    ["an inactive tab keeps the active one", "c", "a", "a"],
  ])("closing %s", async (_name, closed, active, expected) => {
    const { store } = await load();
    open(store, "a", "b", "c");
    store.getState().setActiveTab(`/p/${active}`);
    store.getState().closeTab(`/p/${closed}`);
    expect(store.getState().activeTabId).toBe(`/p/${expected}`);
  });

  it("records file and compare tabs, never special or preview tabs", async () => {
    const { store } = await load();
    const s = () => store.getState();
    open(store, "a");
    s().openSearchTab();
    s().openSettingsTab();
    s().openChatTab();
    s().openDiffTab("diff:/p/a:/p/b", "a ↔ b", "{}");
    s().openPreviewTab("/p/pre", "pre", "P");
    s().setEditingTab("/p/a");
    s().updateTabEditedContent("/p/a", "edited");
    for (const id of [...ids(store)]) s().closeTab(id);
    expect(closedIds(store)).toEqual(["diff:/p/a:/p/b", "/p/a"]);
    expect(s().recentlyClosed[1].editedContent).toBe("edited");
    expect(s().activeTabId).toBeNull();
    expect(s().editingTabId).toBeNull();
    expect(s().previewTabId).toBeNull();
  });

  it("keeps the 20 most recently closed and reopens without unsaved edits", async () => {
    const { store } = await load();
    const s = () => store.getState();
    const names = Array.from({ length: 25 }, (_, i) => `f${i}`);
    open(store, ...names);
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
    const { store } = await load();
    const s = () => store.getState();
    open(store, "x");
    s().closeTab("/p/x");
    open(store, "a", "b", "c");
    s().closeAllTabs();
    expect(closedIds(store)).toEqual(["/p/a", "/p/b", "/p/c", "/p/x"]);
    s().reopenLastClosed();
    expect(ids(store)).toEqual(["/p/a"]);
    open(store, "b");
    s().setActiveTab("/p/a");
    s().reopenLastClosed();
    expect(ids(store)).toEqual(["/p/a", "/p/b"]);
    expect(s().activeTabId).toBe("/p/b");
    expect(closedIds(store)).toEqual(["/p/c", "/p/x"]);
  });

  it("closes the others of an existing tab only, and leaves unknown ids alone", async () => {
    const { store } = await load();
    const s = () => store.getState();
    open(store, "a", "b", "c");
    s().setEditingTab("/p/a");
    s().closeOtherTabs("/p/missing");
    expect(ids(store)).toEqual(["/p/a", "/p/b", "/p/c"]);
    s().closeOtherTabs("/p/b");
    expect(ids(store)).toEqual(["/p/b"]);
    expect(s().activeTabId).toBe("/p/b");
    expect(s().editingTabId).toBeNull();
    expect(closedIds(store)).toEqual(["/p/a", "/p/c"]);
  });

  it("closes to the left or right, doing nothing at the strip's ends", async () => {
    const { store } = await load();
    const s = () => store.getState();
    open(store, "a", "b", "c", "d");
    s().closeTabsToLeft("/p/a");
    s().closeTabsToRight("/p/d");
    expect(ids(store)).toHaveLength(4);
    expect(s().recentlyClosed).toEqual([]);

    s().setActiveTab("/p/a");
    s().closeTabsToLeft("/p/c");
    expect(ids(store)).toEqual(["/p/c", "/p/d"]);
    expect(s().activeTabId).toBe("/p/c");
    s().closeTabsToRight("/p/c");
    expect(ids(store)).toEqual(["/p/c"]);
    expect(s().activeTabId).toBe("/p/c");
    expect(closedIds(store)).toEqual(["/p/d", "/p/a", "/p/b"]);
  });
});

describe("workspace store: editing", () => {
  it("enters edit mode in the default view mode every time and pins a preview tab", async () => {
    const { store, settings } = await load();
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
    const { store } = await load();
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
    const { store } = await load();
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

describe("workspace store: tree and leaving", () => {
  const dir = (path: string, children: FileTreeNode[] | null): FileTreeNode => ({
    name: path.split("/").pop()!,
    path,
    isDirectory: true,
    isArchive: false,
    isHidden: false,
    children,
    extension: null,
  });
  const file = (path: string): FileTreeNode => ({
    ...dir(path, null),
    isDirectory: false,
    extension: "md",
  });

  it("inserts an empty folder sorted among loaded children only", async () => {
    const { store } = await load();
    const s = () => store.getState();
    s().insertEmptyFolder("/p", "x", "/p/x");
    expect(s().folderTree).toBeNull();
    s().setFolderTree(dir("/p", [dir("/p/Beta", []), file("/p/a.md"), dir("/p/lazy", null)]));
    s().insertEmptyFolder("/p", "alpha", "/p/alpha");
    s().insertEmptyFolder("/p", "alpha", "/p/alpha");
    s().insertEmptyFolder("/p/lazy", "z", "/p/lazy/z");
    const root = s().folderTree!;
    expect(root.children!.map((c) => c.name)).toEqual(["alpha", "Beta", "lazy", "a.md"]);
    expect(root.children![2].children).toBeNull();
  });

  it("injects archive children into every node of the archive path", async () => {
    const { store } = await load();
    const s = () => store.getState();
    s().setFolderTree(dir("/p", [{ ...file("/p/a.zip"), isArchive: true }]));
    s().injectArchiveChildren("/p/a.zip", [file("/tmp/x/readme.md")]);
    expect(s().folderTree!.children![0].children).toEqual([file("/tmp/x/readme.md")]);
  });

  it("goToMenu remembers the folder; reset forgets it; both keep the sidebar and loading", async () => {
    const { store } = await load();
    const s = () => store.getState();
    s().setSelectedFolder("/p");
    s().setFolderTree(dir("/p", []));
    open(store, "a");
    s().closeTab("/p/a");
    open(store, "b");
    s().toggleFolder("/p/sub");
    s().setSidebarWidth(333);
    s().setLoading(true);
    s().setError("bad");
    s().openSearchTabWithQuery("q");
    s().setEditorViewMode("split");

    s().goToMenu();
    expect(s()).toMatchObject({
      lastSessionFolder: "/p",
      selectedFolder: null,
      folderTree: null,
      tabs: [],
      recentlyClosed: [],
      activeTabId: null,
      error: null,
      editorViewMode: "raw",
      sidebarWidth: 333,
      isLoading: true,
      pendingSearchQuery: "q",
    });
    expect(s().expandedFolders.size).toBe(0);

    s().setEditorViewMode("preview");
    s().reset();
    expect(s()).toMatchObject({
      lastSessionFolder: null,
      pendingSearchQuery: null,
      editorViewMode: "preview",
      sidebarWidth: 333,
      isLoading: true,
    });
  });
});
