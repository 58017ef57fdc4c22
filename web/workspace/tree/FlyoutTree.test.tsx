import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { flushPromises, resetStores } from "@/workspace/testStores";
import { FlyoutTree } from "./FlyoutTree";

const file = (path: string) => ({
  name: path.split("/").pop()!,
  path,
  isDirectory: false,
  isArchive: false,
  isHidden: false,
  children: null,
  extension: "md",
});
const TREE = {
  name: "proj",
  path: "/w/proj",
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  extension: null,
  children: [
    {
      ...file("/w/proj/docs"),
      isDirectory: true,
      extension: null,
      children: [file("/w/proj/docs/c.md")],
    },
    file("/w/proj/a.md"),
  ],
};

beforeEach(() => {
  resetStores();
  installFakeBridge({ read_file_content: () => "text" });
  useAppStore.setState({ selectedFolder: "/w/proj", folderTree: TREE, sidebarCollapsed: true });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  removeFakeBridge();
});

describe("FlyoutTree", () => {
  it("opens on hover, opens folders on their own and files pinned, then closes", async () => {
    render(<FlyoutTree />);
    fireEvent.mouseEnter(screen.getByTitle("proj"));
    fireEvent.click(screen.getByText("docs"));
    expect(useAppStore.getState().expandedFolders.size).toBe(0);
    fireEvent.click(screen.getByText("c.md"));
    await act(flushPromises);
    expect(useAppStore.getState().tabs.map((t) => [t.id, t.isPreview])).toEqual([
      ["/w/proj/docs/c.md", undefined],
    ]);
    expect(document.querySelector(".flyout-tree")).toBeNull();
  });

  it("closes 150 ms after the pointer leaves unless it comes back, and expands the sidebar", () => {
    vi.useFakeTimers();
    render(<FlyoutTree />);
    fireEvent.mouseEnter(screen.getByTitle("proj"));
    fireEvent.mouseLeave(screen.getByTitle("proj"));
    act(() => vi.advanceTimersByTime(100));
    fireEvent.mouseEnter(document.querySelector(".flyout-tree")!);
    act(() => vi.advanceTimersByTime(500));
    expect(document.querySelector(".flyout-tree")).toBeTruthy();
    fireEvent.mouseLeave(document.querySelector(".flyout-tree")!);
    act(() => vi.advanceTimersByTime(150));
    expect(document.querySelector(".flyout-tree")).toBeNull();
    fireEvent.mouseEnter(screen.getByTitle("proj"));
    fireEvent.click(screen.getByTitle("Expand sidebar"));
    expect(useAppStore.getState().sidebarCollapsed).toBe(false);
  });
});
