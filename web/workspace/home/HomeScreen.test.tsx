import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { flushPromises, resetStores } from "@/workspace/testStores";
import { HomeScreen } from "./HomeScreen";

const TREE = {
  name: "p",
  path: "/w/p",
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  children: [],
  extension: null,
};

let fake: ReturnType<typeof installFakeBridge>;
beforeEach(() => {
  resetStores();
  fake = installFakeBridge({
    "plugin:dialog|open": () => "/w/p",
    "plugin:aptabase|track_event": () => null,
    scan_folder_file_types: () => ({
      extensions: [
        { extension: "md", count: 2 },
        { extension: "ts", count: 1 },
      ],
    }),
    read_directory_tree: () => TREE,
    read_directory_tree_filtered: () => TREE,
    read_file_content: () => "text",
  });
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("HomeScreen", () => {
  it("counts the settings tab on the return button, and the restore leaves it out", async () => {
    useProjectsStore.getState().addProject("/w/p", "p");
    useProjectsStore.getState().saveSession("/w/p", {
      tabs: [
        { id: "__settings__", path: "", name: "Settings", type: "settings" },
        { id: "/w/p/a.md", path: "/w/p/a.md", name: "a.md" },
      ],
      activeTabId: null,
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: [],
    });
    useAppStore.setState({ lastSessionFolder: "/w/p" });
    render(<HomeScreen />);
    fireEvent.click(screen.getByText("Return to session (2 open tabs)"));
    await act(flushPromises);
    expect(useAppStore.getState().tabs.map((t) => t.id)).toEqual(["/w/p/a.md"]);
  });

  it("opens the dialog for a mixed folder and opens the project with the chosen filter", async () => {
    render(<HomeScreen />);
    fireEvent.click(screen.getByText("Select folder"));
    await act(flushPromises);
    expect(document.querySelector(".modal-content")).toBeTruthy();
    fireEvent.click(screen.getByText("Confirm"));
    await act(flushPromises);
    expect(
      useProjectsStore.getState().getProjectByPath("/w/p")?.fileTypeFilter?.enabledExtensions,
    ).toEqual(["md"]);
    expect(
      fake.calls.find((c) => c.cmd === "read_directory_tree_filtered")?.args.allowedExtensions,
    ).toEqual(["md"]);
    expect(useAppStore.getState().selectedFolder).toBe("/w/p");
    expect(document.querySelector(".modal-content")).toBeNull();
  });

  it("keeps project rows clickable while loading, and its buttons do not open the project", async () => {
    useProjectsStore.getState().addProject("/w/p", "p");
    useAppStore.setState({ isLoading: true, error: "Error al refrescar" });
    render(<HomeScreen />);
    expect(document.querySelector(".home-error")?.textContent).toBe("Error al refrescar");
    expect((screen.getByText("Loading...").closest("button") as HTMLButtonElement).disabled).toBe(
      true,
    );
    fireEvent.click(screen.getByLabelText("Add to favorites"));
    expect(useProjectsStore.getState().projects[0].isFavorite).toBe(true);
    expect(screen.getByText("Favorites")).toBeTruthy();
    expect(fake.calls).toHaveLength(0);
    fireEvent.click(screen.getByText("/w/p"));
    await act(flushPromises);
    expect(fake.calls.map((c) => c.cmd)).toContain("scan_folder_file_types");
    fireEvent.click(screen.getByLabelText("Remove from history"));
    expect(useProjectsStore.getState().projects).toEqual([]);
  });
});
