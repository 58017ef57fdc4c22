import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useFolderWatcher } from "@/workspace/layout/useFolderWatcher";
import { flushPromises, resetStores } from "@/workspace/testStores";
import { Sidebar } from "./Sidebar";

const TREE = {
  name: "proj",
  path: "/w/proj",
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  extension: null,
  children: [
    {
      name: "a.md",
      path: "/w/proj/a.md",
      isDirectory: false,
      isArchive: false,
      isHidden: false,
      children: null,
      extension: "md",
    },
    {
      name: "b.ts",
      path: "/w/proj/b.ts",
      isDirectory: false,
      isArchive: false,
      isHidden: false,
      children: null,
      extension: "ts",
    },
  ],
};

let fake: ReturnType<typeof installFakeBridge>;
const trees = () => fake.calls.filter((c) => c.cmd.startsWith("read_directory_tree"));

beforeEach(() => {
  resetStores();
  useAppStore.setState({ selectedFolder: "/w/proj", folderTree: TREE });
  useProjectsStore.getState().addProject("/w/proj", "proj");
  fake = installFakeBridge({
    start_watching: () => null,
    stop_watching: () => null,
    read_directory_tree: () => TREE,
    read_directory_tree_filtered: () => TREE,
    read_directory_tree_with_hidden: () => TREE,
    scan_folder_file_types: () => ({
      extensions: [
        { extension: "md", count: 1 },
        { extension: "ts", count: 1 },
      ],
    }),
  });
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("Sidebar", () => {
  it("reloads without hidden entries on mount, with them while the bar is open, and filters by name", async () => {
    render(<Sidebar />);
    // The reload on mount waits for the frame that draws the tree.
    await act(() => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn, 0))));
    await act(flushPromises);
    expect(screen.getByText("proj").title).toBe("/w/proj");
    expect(trees().map((c) => c.cmd)).toEqual(["read_directory_tree"]);
    fireEvent.click(screen.getByTitle("Filter files"));
    await act(flushPromises);
    expect(trees().at(-1)?.cmd).toBe("read_directory_tree_with_hidden");
    const input = screen.getByPlaceholderText("Filter by name (e.g. *.md, README*)");
    fireEvent.change(input, { target: { value: "*.md" } });
    expect(screen.queryByText("b.ts")).toBeNull();
    fireEvent.keyDown(input, { key: "Escape" });
    expect(screen.getByText("b.ts")).toBeTruthy();
    fireEvent.keyDown(input, { key: "Escape" });
    await act(flushPromises);
    expect(screen.queryByPlaceholderText("Filter by name (e.g. *.md, README*)")).toBeNull();
    expect(trees().at(-1)?.cmd).toBe("read_directory_tree");
  });

  it("reloads on mount only once the folder's watch is up, so no change since the first read is missed", async () => {
    let watchUp = () => {};
    fake.handlers.set(
      "start_watching",
      () => new Promise<null>((up) => (watchUp = () => up(null))),
    );
    function Workspace() {
      useFolderWatcher();
      return <Sidebar />;
    }
    render(<Workspace />);
    await act(() => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn, 0))));
    await act(flushPromises);
    expect(fake.calls.map((c) => c.cmd)).toEqual(["start_watching"]);
    await act(async () => watchUp());
    await act(flushPromises);
    expect(fake.calls.map((c) => c.cmd)).toEqual(["start_watching", "read_directory_tree"]);
  });

  it("stores the chosen file types and shows their count", async () => {
    render(<Sidebar />);
    await act(flushPromises);
    fireEvent.click(screen.getByTitle("Filter files"));
    fireEvent.click(screen.getByTitle("Choose file types"));
    await act(flushPromises);
    fireEvent.click(screen.getByText("Select all"));
    fireEvent.click(screen.getByText("Confirm"));
    await act(flushPromises);
    expect(
      useProjectsStore.getState().getProjectByPath("/w/proj")?.fileTypeFilter?.enabledExtensions,
    ).toEqual(["md", "ts"]);
    expect(trees().at(-1)).toEqual({
      cmd: "read_directory_tree_with_hidden",
      args: { path: "/w/proj", allowedExtensions: ["md", "ts"], showEmptyFolders: false },
    });
    expect(screen.getByTitle("Choose file types").textContent).toBe("2");
  });

  it("opens the special tabs and goes home from its footer", async () => {
    render(<Sidebar />);
    fireEvent.click(screen.getByLabelText("Settings"));
    fireEvent.click(screen.getByLabelText("Search"));
    expect(useAppStore.getState().tabs.map((t) => t.type)).toEqual(["settings", "search"]);
    fireEvent.click(screen.getByLabelText("Home"));
    await act(flushPromises);
    expect(useAppStore.getState().selectedFolder).toBeNull();
    expect(useProjectsStore.getState().getSession("/w/proj")?.tabs).toHaveLength(1);
  });
});
