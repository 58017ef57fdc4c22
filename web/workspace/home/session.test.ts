import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { fileTab, resetStores } from "@/workspace/testStores";
import { restoreSession, saveCurrentSession } from "./session";

const app = () => useAppStore.getState();
const session = () => useProjectsStore.getState().getSession("/p");

beforeEach(() => {
  resetStores();
  useProjectsStore.getState().addProject("/p", "p");
});
afterEach(removeFakeBridge);

describe("saveCurrentSession", () => {
  beforeEach(() => {
    useAppStore.setState({
      selectedFolder: "/p",
      tabs: [
        fileTab("/p/a.md", { editedContent: "unsaved" }),
        fileTab("/p/b.md", { isPreview: true }),
        { id: "__settings__", path: "", name: "Settings", content: "", type: "settings" },
        { id: "__search__", path: "", name: "Search", content: "", type: "search" },
        {
          id: "diff:/p/a.md:/p/c.md",
          path: "diff:/p/a.md:/p/c.md",
          name: "d",
          content: "{}",
          type: "diff",
        },
      ],
      activeTabId: "/p/b.md",
      previewTabId: "/p/b.md",
      editingTabId: "/p/a.md",
      editorViewMode: "split",
      expandedFolders: new Set(["/p/docs"]),
    });
  });

  it("keeps file and settings tabs without contents, edits or the preview", () => {
    saveCurrentSession();
    expect(session()).toEqual({
      tabs: [
        { id: "/p/a.md", path: "/p/a.md", name: "a.md" },
        { id: "__settings__", path: "", name: "Settings", type: "settings" },
      ],
      activeTabId: null,
      editingTabId: null,
      editorViewMode: "split",
      expandedFolders: ["/p/docs"],
    });
  });

  it("stores no tabs while rememberOpenTabs is off, and nothing without a project", () => {
    useSettingsStore.setState({ rememberOpenTabs: false });
    useAppStore.setState({ activeTabId: "/p/a.md" });
    saveCurrentSession();
    expect(session()).toMatchObject({ tabs: [], activeTabId: null });
    useAppStore.setState({ selectedFolder: "/elsewhere" });
    expect(() => saveCurrentSession()).not.toThrow();
  });
});

describe("restoreSession", () => {
  function saved(active: string | null) {
    useProjectsStore.getState().saveSession("/p", {
      tabs: [
        { id: "__settings__", path: "", name: "Settings", type: "settings" },
        { id: "/p/gone.md", path: "/p/gone.md", name: "gone.md" },
        { id: "/p/a.md", path: "/p/a.md", name: "a.md" },
        { id: "/p/pic.png", path: "/p/pic.png", name: "pic.png" },
      ],
      activeTabId: active,
      editingTabId: null,
      editorViewMode: "preview",
      expandedFolders: ["/p/docs"],
    });
  }

  it("reads the files together, drops the unreadable ones and sets everything at once", async () => {
    let started = 0;
    let release: () => void = () => {};
    const gate = new Promise<void>((r) => (release = r));
    installFakeBridge({
      read_file_content: async ({ path }) => {
        started += 1;
        await gate;
        if (path === "/p/gone.md") throw "Failed to read file: No such file or directory";
        return "# A";
      },
      read_file_base64: async () => {
        started += 1;
        await gate;
        return "data:image/png;base64,AA==";
      },
    });
    saved("/p/gone.md");
    useAppStore.setState({ selectedFolder: "/p", previewTabId: "/p/x.md" });
    const updates = vi.fn();
    const stop = useAppStore.subscribe(updates);
    const restoring = restoreSession("/p");
    await new Promise((r) => setTimeout(r, 0));
    expect(started).toBe(3);
    release();
    await restoring;
    stop();
    expect(updates).toHaveBeenCalledTimes(1);
    expect(app().tabs).toEqual([
      { id: "/p/a.md", path: "/p/a.md", name: "a.md", content: "# A" },
      {
        id: "/p/pic.png",
        path: "/p/pic.png",
        name: "pic.png",
        content: "data:image/png;base64,AA==",
      },
    ]);
    expect(app().activeTabId).toBe("/p/a.md");
    expect(app().previewTabId).toBeNull();
    expect(app().editorViewMode).toBe("preview");
    expect([...app().expandedFolders]).toEqual(["/p/docs"]);
  });

  it("empties the workspace for a project without saved tabs", async () => {
    installFakeBridge({});
    useAppStore.setState({
      selectedFolder: "/p",
      tabs: [fileTab("/p/a.md")],
      activeTabId: "/p/a.md",
      editorViewMode: "split",
      expandedFolders: new Set(["/p/x"]),
    });
    await restoreSession("/p");
    expect(app()).toMatchObject({ tabs: [], activeTabId: null, editorViewMode: "raw" });
    expect(app().expandedFolders.size).toBe(0);
  });

  it("changes nothing when the user left the folder while it read", async () => {
    installFakeBridge({ read_file_content: () => "x", read_file_base64: () => "y" });
    saved("/p/a.md");
    useAppStore.setState({ selectedFolder: "/other" });
    await restoreSession("/p");
    expect(app().tabs).toEqual([]);
  });
});
