import { act, cleanup, render, renderHook, screen } from "@testing-library/react";
import { createElement } from "react";
import "@/locales/i18n";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { fileTab, resetStores } from "@/workspace/testStores";
import { TabBar } from "@/workspace/tabs/TabBar";
import { reloadChangedTabs } from "./reloadChangedTabs";
import { useFolderWatcher } from "./useFolderWatcher";

const TREE = {
  name: "p",
  path: "/p",
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  children: [],
  extension: null,
};

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    start_watching: () => null,
    stop_watching: () => null,
    read_directory_tree: () => TREE,
    read_file_content: ({ path }) => `new text of ${path}`,
    read_file_base64: ({ path }) => `data:application/pdf;base64,${path}`,
    ...extra,
  });
}

const calls = (fake: ReturnType<typeof bridge>, cmd: string) =>
  fake.calls.filter((c) => c.cmd === cmd).map((c) => c.args);

// The watch starts after the next frame, or 100 ms on where none comes.
const drawn = () => act(() => new Promise((d) => requestAnimationFrame(() => setTimeout(d, 0))));
const drawnWithFakeTimers = () => act(async () => void vi.advanceTimersByTime(100));

beforeEach(() => {
  resetStores();
  useAppStore.setState({ selectedFolder: "/p" });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  removeFakeBridge();
});

describe("useFolderWatcher", () => {
  it("gives every watch the next id and stops it when the workspace goes", async () => {
    const fake = bridge();
    const first = renderHook(() => useFolderWatcher());
    await drawn();
    first.unmount();
    renderHook(() => useFolderWatcher());
    await drawn();
    const started = calls(fake, "start_watching");
    expect(started[0]).toEqual({ path: "/p", watcherId: started[0].watcherId });
    const n = Number(String(started[0].watcherId).slice(2));
    expect(started.map((a) => a.watcherId)).toEqual([`w-${n}`, `w-${n + 1}`]);
    expect(calls(fake, "stop_watching")).toEqual([{ watcherId: `w-${n}` }]);
  });

  it("reloads tabs at every event and the tree once after 300 ms of quiet", async () => {
    vi.useFakeTimers();
    const fake = bridge();
    useAppStore.setState({ tabs: [fileTab("/p/a.md")] });
    renderHook(() => useFolderWatcher());
    await drawnWithFakeTimers();
    await act(async () => {
      fake.emit("fs-changed", ["/p/a.md"]);
      vi.advanceTimersByTime(200);
      fake.emit("fs-changed", ["/p/a.md"]);
      vi.advanceTimersByTime(299);
    });
    expect(calls(fake, "read_file_content")).toHaveLength(2);
    expect(calls(fake, "read_directory_tree")).toHaveLength(0);
    await act(async () => {
      vi.advanceTimersByTime(1);
    });
    expect(calls(fake, "read_directory_tree")).toHaveLength(1);
    expect(useAppStore.getState().tabs[0].content).toBe("new text of /p/a.md");
  });

  it("registers nothing for a watch that started only after the clean-up", async () => {
    vi.useFakeTimers();
    let started: () => void = () => {};
    const fake = bridge({
      start_watching: () => new Promise<null>((r) => (started = () => r(null))),
    });
    const hook = renderHook(() => useFolderWatcher());
    await drawnWithFakeTimers();
    hook.unmount();
    await act(async () => started());
    await act(async () => {
      fake.emit("fs-changed", ["/p/a.md"]);
      vi.advanceTimersByTime(1000);
    });
    expect(calls(fake, "read_directory_tree")).toHaveLength(0);
    expect(calls(fake, "stop_watching")).toHaveLength(1);
  });

  it("starts no watch for a workspace gone before its first frame", async () => {
    const fake = bridge();
    renderHook(() => useFolderWatcher()).unmount();
    await drawn();
    await new Promise((r) => setTimeout(r, 150));
    expect(calls(fake, "start_watching")).toHaveLength(0);
    expect(calls(fake, "stop_watching")).toHaveLength(0);
  });
});

describe("reloadChangedTabs", () => {
  it("reads with the tab's own path, keeps edited tabs' text and goes on past failures", async () => {
    const fake = bridge({
      read_file_content: ({ path }) => {
        if (path === "/p/gone.md") throw "Failed to read file: No such file or directory";
        return path === "/p/same.md" ? "text of same.md" : `new text of ${path}`;
      },
    });
    useAppStore.setState({
      tabs: [
        fileTab("C:\\p\\win.md"),
        fileTab("/p/edited.md", { editedContent: "text of edited.md" }),
        fileTab("/p/gone.md"),
        fileTab("/p/same.md"),
        fileTab("/p/book.pdf"),
      ],
    });
    const reload = vi.spyOn(useAppStore.getState(), "reloadTabContent");
    await reloadChangedTabs([
      "C:/p/win.md",
      "/p/edited.md",
      "/p/gone.md",
      "/p/same.md",
      "/p/book.pdf",
    ]);
    expect(fake.calls.map((c) => [c.cmd, c.args.path])).toEqual([
      ["read_file_content", "C:\\p\\win.md"],
      ["read_file_content", "/p/edited.md"],
      ["read_file_content", "/p/gone.md"],
      ["read_file_content", "/p/same.md"],
      ["read_file_base64", "/p/book.pdf"],
    ]);
    expect(reload.mock.calls.map((c) => c[0])).toEqual(["C:\\p\\win.md", "/p/book.pdf"]);
    expect(useAppStore.getState().tabs[4].content).toBe("data:application/pdf;base64,/p/book.pdf");
  });
});

describe("a tab whose file is deleted on disk", () => {
  it("keeps its edits, shows that the file is gone, and loses the mark when the file is back", async () => {
    let exists = false;
    bridge({
      read_file_content: () => {
        if (!exists) throw "Failed to read file: No such file or directory";
        return "back";
      },
    });
    useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "typed" })] });
    render(createElement(TabBar));
    await act(() => reloadChangedTabs(["/p/a.md"]));
    const name = screen.getByText("a.md");
    expect(name.classList.contains("tab-file-gone")).toBe(true);
    expect(name.title).toBe("The file was deleted on disk: /p/a.md");
    expect(useAppStore.getState().tabs[0]).toMatchObject({
      content: "text of a.md",
      editedContent: "typed",
    });
    exists = true;
    await act(() => reloadChangedTabs(["/p/a.md"]));
    expect(screen.getByText("a.md").classList.contains("tab-file-gone")).toBe(false);
    expect(useAppStore.getState().tabs[0].editedContent).toBe("typed");
  });
});

describe("watch ids in another window", () => {
  it("carry the window's label, so two windows never share one", async () => {
    vi.resetModules();
    installFakeBridge({}, "tavin-1700000000000");
    const { nextWatcherId } = await import("./useFolderWatcher");
    expect([nextWatcherId(), nextWatcherId()]).toEqual([
      "tavin-1700000000000-w-1",
      "tavin-1700000000000-w-2",
    ]);
  });
});
