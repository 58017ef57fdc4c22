import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { fileTab, flushPromises, resetStores } from "@/workspace/testStores";
import { FileTree } from "./FileTree";

function entry(path: string, extra: Partial<FileTreeNode> = {}): FileTreeNode {
  const name = path.split("/").pop()!;
  const dot = name.lastIndexOf(".");
  return {
    name,
    path,
    isDirectory: false,
    isArchive: false,
    isHidden: false,
    children: null,
    extension: dot > 0 ? name.slice(dot + 1) : null,
    ...extra,
  };
}
const folder = (path: string, children: FileTreeNode[], extra: Partial<FileTreeNode> = {}) =>
  entry(path, { isDirectory: true, children, extension: null, ...extra });

const TREE = folder("/p", [
  folder("/p/docs", [entry("/p/docs/c.md")]),
  entry("/p/a.md"),
  entry("/p/b.md"),
  entry("/p/.env.local", { isHidden: true, extension: "local" }),
  entry("/p/pack.zip", { isArchive: true, extension: "zip" }),
]);

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    read_file_content: ({ path }) => `text of ${path}`,
    read_directory_tree: () => TREE,
    read_directory_tree_with_hidden: () => TREE,
    create_file: () => null,
    create_directory: () => null,
    rename_path: () => null,
    delete_path: () => null,
    cleanup_archive: () => null,
    extract_archive: ({ archivePath }) => ({
      ...entry(String(archivePath), { isArchive: true }),
      children: [entry("/tmp/tavin-archives/0f/inner.md")],
    }),
    "plugin:dialog|confirm": () => true,
    ...extra,
  });
}

const app = () => useAppStore.getState();
const row = (name: string) => screen.getByText(name).closest(".file-tree-item") as Element;
const menuLabels = () =>
  [...document.querySelectorAll(".context-menu-item")].map((el) => el.textContent);
const clickItem = (label: string) =>
  fireEvent.click(
    [...document.querySelectorAll(".context-menu-item")].find((el) => el.textContent === label)!,
  );
const commands = (fake: ReturnType<typeof bridge>) => fake.calls.map((c) => c.cmd);

beforeEach(() => {
  resetStores();
  useAppStore.setState({ selectedFolder: "/p", folderTree: TREE });
  useProjectsStore.getState().addProject("/p", "p");
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  removeFakeBridge();
});

describe("clicks", () => {
  it("preview a file after 250 ms, and a double click pins it without a preview", async () => {
    vi.useFakeTimers();
    bridge();
    render(<FileTree />);
    fireEvent.click(row("a.md"));
    await act(async () => vi.advanceTimersByTime(249));
    expect(app().tabs).toEqual([]);
    await act(async () => vi.advanceTimersByTime(1));
    expect(app().previewTabId).toBe("/p/a.md");
    fireEvent.click(row("b.md"));
    fireEvent.click(row("b.md"));
    fireEvent.doubleClick(row("b.md"));
    await act(async () => vi.advanceTimersByTime(500));
    expect(app().tabs.map((t) => [t.id, t.isPreview])).toEqual([
      ["/p/a.md", true],
      ["/p/b.md", undefined],
    ]);
    fireEvent.click(row("docs"));
    fireEvent.click(row("docs"));
    fireEvent.doubleClick(row("docs"));
    expect(app().expandedFolders.has("/p/docs")).toBe(false);
  });

  it("expand an archive into its files and collapse it by cleaning up", async () => {
    const fake = bridge();
    render(<FileTree />);
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    expect(screen.getByText("inner.md")).toBeTruthy();
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    expect(screen.queryByText("inner.md")).toBeNull();
    expect(fake.calls.filter((c) => c.cmd.endsWith("archive"))).toEqual([
      { cmd: "extract_archive", args: { archivePath: "/p/pack.zip" } },
      { cmd: "cleanup_archive", args: { archivePath: "/p/pack.zip" } },
    ]);
  });

  it("read an open archive's entries again after the tree reloads", async () => {
    const fake = bridge();
    render(<FileTree />);
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    act(() => app().setFolderTree(TREE)); // a reload: the archive comes back without entries
    await act(flushPromises);
    expect(screen.getByText("inner.md")).toBeTruthy();
    expect(app().expandedFolders.has("/p/pack.zip")).toBe(true);
    expect(fake.calls.filter((c) => c.cmd === "extract_archive")).toHaveLength(2);
  });

  it("keep an archive collapsed when it cannot be extracted, and say why under it", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    let refuse = true;
    bridge({
      extract_archive: ({ archivePath }) => {
        if (refuse) throw "Failed to extract zip: a01.txt: entry data overlaps that of a00.txt";
        return { ...entry(String(archivePath), { isArchive: true }), children: [] };
      },
    });
    render(<FileTree />);
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    expect(app().expandedFolders.has("/p/pack.zip")).toBe(false);
    expect(error).toHaveBeenCalledWith(
      "Failed to extract archive:",
      "Failed to extract zip: a01.txt: entry data overlaps that of a00.txt",
    );
    expect(document.querySelector(".tree-archive-error")?.textContent).toBe(
      "Failed to extract archive: a01.txt: entry data overlaps that of a00.txt",
    );
    // A later expansion that works takes the text away.
    refuse = false;
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    expect(app().expandedFolders.has("/p/pack.zip")).toBe(true);
    expect(document.querySelector(".tree-archive-error")).toBeNull();
    // Refused again, then another folder is opened: the text goes with the folder it is about.
    refuse = true;
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    expect(document.querySelector(".tree-archive-error")).not.toBeNull();
    act(() => app().setSelectedFolder("/q"));
    expect(app().archiveFailures.size).toBe(0);
  });
});

describe("the row menu", () => {
  it.each([
    [
      "docs",
      [
        "New file",
        "New folder",
        "Rename",
        "Delete",
        "Reveal in File Manager",
        "Copy full path",
        "Copy relative path",
        "Copy name",
        "Refresh tree",
      ],
    ],
    [
      ".env.local",
      [
        "New file",
        "New folder",
        "Rename",
        "Delete",
        "Reveal in File Manager",
        "Copy full path",
        "Copy relative path",
        "Copy name",
        "Select for compare",
        "Show .local files (unhide)",
        "Refresh tree",
      ],
    ],
    [
      "pack.zip",
      [
        "Reveal in File Manager",
        "Copy full path",
        "Copy relative path",
        "Copy name",
        "Refresh tree",
      ],
    ],
  ])("of %s offers its items", (name, labels) => {
    bridge();
    render(<FileTree />);
    fireEvent.contextMenu(row(name));
    expect(menuLabels()).toEqual(labels);
  });

  it("inside an archive offers only reveal, the copies and refresh", async () => {
    bridge();
    render(<FileTree />);
    fireEvent.click(row("pack.zip"));
    await act(flushPromises);
    fireEvent.contextMenu(row("inner.md"));
    expect(menuLabels()).toEqual([
      "Reveal in File Manager",
      "Copy full path",
      "Copy relative path",
      "Copy name",
      "Refresh tree",
    ]);
  });

  it("deletes a file with its tab, and a folder without touching tabs", async () => {
    const fake = bridge();
    useAppStore.setState({ tabs: [fileTab("/p/a.md"), fileTab("/p/docs/c.md")] });
    render(<FileTree />);
    fireEvent.contextMenu(row("a.md"));
    clickItem("Delete");
    await act(flushPromises);
    fireEvent.contextMenu(row("docs"));
    clickItem("Delete");
    await act(flushPromises);
    const confirms = fake.calls
      .filter((c) => c.cmd === "plugin:dialog|confirm")
      .map((c) => c.args.message);
    expect(confirms).toEqual([
      'Are you sure you want to delete the file "a.md"?',
      'Are you sure you want to delete the folder "docs"?',
    ]);
    expect(app().tabs.map((t) => t.id)).toEqual(["/p/docs/c.md"]);
    expect(commands(fake).filter((c) => c === "delete_path" || c.startsWith("read_dir"))).toEqual([
      "delete_path",
      "read_directory_tree",
      "delete_path",
      "read_directory_tree",
    ]);
  });

  it("unhides an extension into a new filter and reloads with hidden entries", async () => {
    const fake = bridge();
    render(<FileTree />);
    fireEvent.contextMenu(row(".env.local"));
    clickItem("Show .local files (unhide)");
    await act(flushPromises);
    expect(
      useProjectsStore.getState().getProjectByPath("/p")?.fileTypeFilter?.enabledExtensions,
    ).toEqual(["local"]);
    expect(fake.calls.at(-1)).toEqual({
      cmd: "read_directory_tree_with_hidden",
      args: { path: "/p", allowedExtensions: ["local"], showEmptyFolders: false },
    });
  });

  it("compares two files through one pending tab", async () => {
    bridge();
    render(<FileTree />);
    fireEvent.contextMenu(row("a.md"));
    clickItem("Select for compare");
    await act(flushPromises);
    expect(app().tabs.map((t) => [t.id, t.name])).toEqual([["diff-pending:/p/a.md", "a.md ↔ ..."]]);
    fireEvent.contextMenu(row("a.md"));
    expect(menuLabels()).not.toContain('Compare with "a.md"');
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.contextMenu(row("b.md"));
    clickItem('Compare with "a.md"');
    await act(flushPromises);
    expect(app().tabs.map((t) => [t.id, t.name, t.type])).toEqual([
      ["diff:/p/a.md:/p/b.md", "a.md ↔ b.md", "diff"],
    ]);
    expect(JSON.parse(app().tabs[0].content)).toEqual({
      originalPath: "/p/a.md",
      originalName: "a.md",
      originalContent: "text of /p/a.md",
      modifiedPath: "/p/b.md",
      modifiedName: "b.md",
      modifiedContent: "text of /p/b.md",
    });
  });
});

describe("name inputs", () => {
  const frame = () => act(() => new Promise((r) => requestAnimationFrame(() => r(undefined))));

  it("create a folder once, shown and opened even where empty folders are pruned", async () => {
    const fake = bridge();
    render(<FileTree />);
    fireEvent.contextMenu(row("docs"));
    clickItem("New folder");
    const input = screen.getByPlaceholderText("Folder name") as HTMLInputElement;
    fireEvent.blur(input);
    expect(commands(fake)).not.toContain("create_directory");
    await frame();
    fireEvent.change(input, { target: { value: "  fresh  " } });
    fireEvent.keyDown(input, { key: "Enter" });
    fireEvent.blur(input);
    await act(flushPromises);
    expect(fake.calls.filter((c) => c.cmd === "create_directory")).toEqual([
      { cmd: "create_directory", args: { path: "/p/docs/fresh" } },
    ]);
    expect(screen.getByText("fresh")).toBeTruthy();
    expect(app().expandedFolders.has("/p/docs")).toBe(true);
  });

  it.each(["a/b", ".", ".."])("refuse the name %s in place", async (name) => {
    const fake = bridge();
    render(<FileTree />);
    fireEvent.contextMenu(row("a.md"));
    clickItem("New file");
    await frame();
    const input = screen.getByPlaceholderText("File name");
    fireEvent.change(input, { target: { value: name } });
    fireEvent.keyDown(input, { key: "Enter" });
    await act(flushPromises);
    expect(document.querySelector(".inline-name-problem")?.textContent).toContain('"/"');
    expect(commands(fake)).not.toContain("create_file");
    fireEvent.change(input, { target: { value: "ok.md" } });
    fireEvent.keyDown(input, { key: "Enter" });
    await act(flushPromises);
    expect(fake.calls.find((c) => c.cmd === "create_file")?.args).toEqual({ path: "/p/ok.md" });
    expect(app().activeTabId).toBe("/p/ok.md");
  });

  it("rename with the stem selected, carry the tab, and do nothing for the same name", async () => {
    const fake = bridge();
    useAppStore.setState({ tabs: [fileTab("/p/a.md")], activeTabId: "/p/a.md" });
    render(<FileTree />);
    fireEvent.contextMenu(row("a.md"));
    clickItem("Rename");
    await frame();
    const input = document.querySelector(".inline-rename-input") as HTMLInputElement;
    expect([input.selectionStart, input.selectionEnd]).toEqual([0, 1]);
    fireEvent.keyDown(input, { key: "Enter" });
    await act(flushPromises);
    expect(commands(fake)).not.toContain("rename_path");
    fireEvent.contextMenu(row(".env.local"));
    clickItem("Rename");
    await frame();
    const hidden = document.querySelector(".inline-rename-input") as HTMLInputElement;
    expect([hidden.selectionStart, hidden.selectionEnd]).toEqual([0, ".env".length]);
    fireEvent.keyDown(hidden, { key: "Escape" });
    fireEvent.contextMenu(row("a.md"));
    clickItem("Rename");
    await frame();
    const again = document.querySelector(".inline-rename-input") as HTMLInputElement;
    fireEvent.change(again, { target: { value: "z.md" } });
    fireEvent.blur(again);
    await act(flushPromises);
    expect(fake.calls.find((c) => c.cmd === "rename_path")?.args).toEqual({
      oldPath: "/p/a.md",
      newPath: "/p/z.md",
    });
    expect(app().tabs.map((t) => [t.id, t.name])).toEqual([["/p/z.md", "z.md"]]);
  });
});

describe("a large folder", () => {
  it("draws a window's worth of rows first, holding the others' place, then all of them", async () => {
    const many = folder(
      "/p",
      Array.from({ length: 120 }, (_, i) => folder(`/p/pkg${i}`, [])),
    );
    useAppStore.setState({ folderTree: many });
    bridge();
    render(<FileTree />);
    const rows = () => document.querySelectorAll(".file-tree-item").length;
    const first = Math.ceil(window.innerHeight / 26) + 1;
    expect(rows()).toBe(first);
    const spacer = document.querySelector(".file-tree > [aria-hidden]") as HTMLElement;
    expect(spacer.style.height).toBe(`${(120 - first) * 26}px`);
    await vi.waitFor(() => expect(rows()).toBe(120));
    expect(document.querySelector(".file-tree > [aria-hidden]")).toBeNull();
    expect(row("pkg119").getAttribute("data-path")).toBe("/p/pkg119");
  });
});
