import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { resetStores } from "@/workspace/testStores";
import { openProject, openRecentProject } from "./projectOpening";
import { refreshTree, selectFolder } from "./useFolderSelection";

const TREE = {
  name: "p",
  path: "/w/p",
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  children: [],
  extension: null,
};
const scanOf = (...exts: string[]) => ({
  extensions: exts.map((extension) => ({ extension, count: 1 })),
});

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    "plugin:dialog|open": () => "/w/p",
    "plugin:aptabase|track_event": () => null,
    scan_folder_file_types: () => scanOf("md", "png"),
    read_directory_tree: () => TREE,
    read_directory_tree_filtered: () => TREE,
    read_directory_tree_with_hidden: () => TREE,
    read_file_content: () => "text",
    ...extra,
  });
}

const app = () => useAppStore.getState();
const commands = (fake: ReturnType<typeof bridge>) => fake.calls.map((c) => c.cmd);

beforeEach(resetStores);
afterEach(removeFakeBridge);

describe("selectFolder", () => {
  it("asks with the fixed title and opens a simple folder at once, without event or session", async () => {
    const fake = bridge();
    useProjectsStore.getState().addProject("/w/p", "p");
    useProjectsStore.getState().saveSession("/w/p", {
      tabs: [{ id: "/w/p/a.md", path: "/w/p/a.md", name: "a.md" }],
      activeTabId: null,
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: [],
    });
    expect(await selectFolder()).toEqual({ needsFilter: false, scanResult: null, project: null });
    expect(fake.calls[0].args).toEqual({
      options: { directory: true, multiple: false, title: "Select a folder" },
    });
    expect(commands(fake)).toEqual([
      "plugin:dialog|open",
      "scan_folder_file_types",
      "read_directory_tree",
    ]);
    expect(app()).toMatchObject({
      selectedFolder: "/w/p",
      folderTree: TREE,
      isLoading: false,
      tabs: [],
    });
  });

  it.each([
    ["an empty folder", [], false],
    ["files without an extension", ["md", ""], true],
    ["json files", ["md", "json"], true],
  ])("takes %s to the right road", async (_label, exts, needsFilter) => {
    bridge({ scan_folder_file_types: () => scanOf(...exts) });
    const result = await selectFolder();
    expect(result?.needsFilter).toBe(needsFilter);
    if (needsFilter) {
      expect(result?.scanResult).toEqual(scanOf(...exts));
      expect(result?.project).toMatchObject({ id: "/w/p", name: "p" });
      expect(app().selectedFolder).toBeNull();
    }
  });

  it("leaves no trace when cancelled and shows the fixed text when a command fails", async () => {
    bridge({ "plugin:dialog|open": () => null });
    expect(await selectFolder()).toBeNull();
    expect(app()).toMatchObject({ error: null, isLoading: false });
    expect(useProjectsStore.getState().projects).toEqual([]);
    bridge({
      scan_folder_file_types: () => {
        throw "Directory does not exist";
      },
    });
    expect(await selectFolder()).toBeNull();
    expect(app()).toMatchObject({
      error: "Could not select the folder: Directory does not exist",
      isLoading: false,
    });
  });
});

describe("refreshTree", () => {
  const filter = { enabledExtensions: ["md", "json"], scannedAt: 1 };

  it.each([
    [
      true,
      true,
      "read_directory_tree_with_hidden",
      { allowedExtensions: ["md", "json"], showEmptyFolders: true },
    ],
    [
      true,
      false,
      "read_directory_tree_filtered",
      { allowedExtensions: ["md", "json"], showEmptyFolders: true },
    ],
    [
      false,
      true,
      "read_directory_tree_with_hidden",
      { allowedExtensions: [], showEmptyFolders: true },
    ],
    [false, false, "read_directory_tree", {}],
  ])("filter %s, showHidden %s calls %s", async (withFilter, showHidden, cmd, args) => {
    const fake = bridge();
    useSettingsStore.setState({ showEmptyFolders: true });
    useProjectsStore.getState().addProject("/w/p", "p");
    if (withFilter) useProjectsStore.getState().setFileTypeFilter("/w/p", filter);
    useAppStore.setState({ selectedFolder: "/w/p" });
    await refreshTree({ showHidden });
    expect(fake.calls).toEqual([{ cmd, args: { path: "/w/p", ...args } }]);
    expect(app().folderTree).toEqual(TREE);
  });

  it("counts options only when exactly true, and stays quiet when silent", async () => {
    const fail = () => {
      throw "Directory does not exist";
    };
    const fake = bridge({ read_directory_tree: fail, read_directory_tree_with_hidden: fail });
    useAppStore.setState({ selectedFolder: "/w/p" });
    await refreshTree({ showHidden: 1, silent: 1 } as never);
    expect(commands(fake)).toEqual(["read_directory_tree"]);
    expect(app().error).toBe("Could not refresh: Directory does not exist");
    app().setError(null);
    const loading = vi.fn();
    const stop = useAppStore.subscribe((s) => s.isLoading && loading());
    await refreshTree({ silent: true });
    stop();
    expect(loading).not.toHaveBeenCalled();
    expect(app().error).toBeNull();
  });

  it("brings the sidebar back with a reload, but not with the watcher's silent one", async () => {
    bridge();
    useAppStore.setState({ selectedFolder: "/w/p", sidebarCollapsed: true });
    await refreshTree({ silent: true });
    expect(app().folderTree).toEqual(TREE);
    expect(app().sidebarCollapsed).toBe(true);
    await refreshTree();
    expect(app().sidebarCollapsed).toBe(false);
  });

  it("does nothing without a folder, and drops a reply overtaken by a newer one", async () => {
    const replies: ((tree: unknown) => void)[] = [];
    const fake = bridge({ read_directory_tree: () => new Promise((r) => replies.push(r)) });
    await refreshTree();
    expect(fake.calls).toHaveLength(0);
    useAppStore.setState({ selectedFolder: "/w/p" });
    const older = refreshTree({ silent: true });
    const newer = refreshTree();
    replies[1]({ ...TREE, name: "newer" });
    await newer;
    replies[0]({ ...TREE, name: "older" });
    await older;
    expect(app().folderTree?.name).toBe("newer");
  });
});

describe("opening projects", () => {
  it("opens with the stored filter and setting, tracks it and restores the session", async () => {
    const fake = bridge();
    useSettingsStore.setState({ showEmptyFolders: true });
    const project = useProjectsStore.getState().addProject("/w/p", "p");
    useProjectsStore
      .getState()
      .setFileTypeFilter("/w/p", { enabledExtensions: ["md"], scannedAt: 1 });
    useProjectsStore.getState().saveSession("/w/p", {
      tabs: [{ id: "/w/p/a.md", path: "/w/p/a.md", name: "a.md" }],
      activeTabId: "/w/p/a.md",
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: [],
    });
    await openProject(useProjectsStore.getState().getProjectByPath(project.path)!);
    expect(fake.calls[0]).toEqual({
      cmd: "read_directory_tree_filtered",
      args: { path: "/w/p", allowedExtensions: ["md"], showEmptyFolders: true },
    });
    expect(commands(fake)).toContain("plugin:aptabase|track_event");
    expect(app().tabs.map((t) => t.id)).toEqual(["/w/p/a.md"]);
    expect(app().selectedFolder).toBe("/w/p");
  });

  it("says why a project's tree was refused, and names one whose folder is gone", async () => {
    const tooLarge =
      "Failed to build tree: the tree is too large (377 MiB; trees up to 64 MiB are shown)";
    bridge({
      read_directory_tree: ({ path }) => {
        throw path === "/w/big" ? tooLarge : "Directory does not exist";
      },
    });
    await openProject(useProjectsStore.getState().addProject("/w/big", "big"));
    expect(app().error).toBe(tooLarge);
    await openProject(useProjectsStore.getState().addProject("/w/gone", "gone"));
    expect(app().error).toBe('The folder "gone" no longer exists or cannot be accessed.');
  });

  it("names a recent project whose folder is gone, and sends others to the dialog", async () => {
    const gone = () => {
      throw "Directory does not exist";
    };
    bridge({ scan_folder_file_types: gone });
    const project = useProjectsStore.getState().addProject("/w/p", "p");
    const dialog = vi.fn();
    await openRecentProject(project, dialog);
    expect(app().error).toBe('The folder "p" no longer exists or cannot be accessed.');
    expect(app().isLoading).toBe(false);
    bridge({ scan_folder_file_types: () => scanOf("md", "ts") });
    await openRecentProject(project, dialog);
    expect(dialog).toHaveBeenCalledWith(scanOf("md", "ts"), project);
    expect(app().error).toBeNull();
  });
});
