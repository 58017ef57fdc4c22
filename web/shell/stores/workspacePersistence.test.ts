import { removeFakeBridge } from "@/framework/testing";
import { loadAppStore, openFiles } from "./appStoreTesting";

afterEach(removeFakeBridge);

describe("workspace store: persistence", () => {
  it("persists only the four workspace fields under this window's key", async () => {
    const { store, windowStorageKey, isMainWindow } = await loadAppStore("tavin-1700000000000");
    expect(isMainWindow()).toBe(false);
    expect(windowStorageKey()).toBe("tavin-storage-tavin-1700000000000");
    store.getState().setSelectedFolder("/p");
    openFiles(store, "a.md");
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
    const { store, windowStorageKey } = await loadAppStore("main", { key: "tavin-storage", text });
    expect(windowStorageKey()).toBe("tavin-storage");
    const s = store.getState();
    expect(s.selectedFolder).toBe("/p");
    expect(s.sidebarWidth).toBe(300);
    expect(s.sidebarCollapsed).toBe(false);
    expect(s.tabs).toEqual([]);
  });
});
