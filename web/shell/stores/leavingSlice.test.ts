import { removeFakeBridge } from "@/framework/testing";
import { dirNode, loadAppStore, openFiles } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: leaving the folder", () => {
  it("goToMenu remembers the folder; reset forgets it; both keep the sidebar and loading", async () => {
    const { store } = await loadAppStore();
    const s = () => store.getState();
    s().setSelectedFolder("/p");
    s().setFolderTree(dirNode("/p", []));
    openFiles(store, "a");
    s().closeTab("/p/a");
    openFiles(store, "b");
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
