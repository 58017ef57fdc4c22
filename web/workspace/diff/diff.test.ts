import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { fileTab, resetStores } from "@/workspace/testStores";
import {
  TREE_COMPARE_LOG,
  VIEWER_COMPARE_LOG,
  compareWith,
  diffTabIsOpen,
  noCompare,
  selectForCompare,
  type CompareState,
} from "./compareEntry";
import { completeDiffTab, parseDiffContent, pendingDiffTab } from "./diffContent";

const A = { path: "/p/a.md", name: "a.md" };
const B = { path: "/p/b.md", name: "b.md" };
const C = { path: "/p/c.md", name: "c.md" };

let disk: Record<string, string>;
beforeEach(() => {
  resetStores();
  disk = { "/p/a.md": "alpha", "/p/b.md": "beta", "/p/c.md": "gamma" };
  installFakeBridge({
    read_file_content: ({ path }) => {
      const text = disk[String(path)];
      if (text === undefined) throw "Failed to read file: not found";
      return text;
    },
  });
});
afterEach(removeFakeBridge);

const tabs = () => useAppStore.getState().tabs;
const ids = () => tabs().map((t) => t.id);

describe("the compare record", () => {
  it("writes its keys in order, without indentation, and names the tab", () => {
    const pending = pendingDiffTab(A, "x");
    expect(pending).toEqual({
      id: "diff-pending:/p/a.md",
      name: "a.md ↔ ...",
      content:
        '{"originalPath":"/p/a.md","originalName":"a.md","originalContent":"x",' +
        '"modifiedPath":null,"modifiedName":null,"modifiedContent":null}',
    });
    const done = completeDiffTab(A, "x", B, "y");
    expect(done.id).toBe("diff:/p/a.md:/p/b.md");
    expect(done.name).toBe("a.md ↔ b.md");
    expect(Object.keys(JSON.parse(done.content))).toEqual([
      "originalPath",
      "originalName",
      "originalContent",
      "modifiedPath",
      "modifiedName",
      "modifiedContent",
    ]);
    expect(parseDiffContent(done.content)?.modifiedContent).toBe("y");
  });

  it.each([["not json"], ["null"], ["[1]"], ['"text"'], [null]])("rejects %j", (text) => {
    expect(parseDiffContent(text)).toBeNull();
  });
});

describe("comparing two files", () => {
  async function select(state: CompareState, file = A) {
    const next = await selectForCompare(state, file, diffTabIsOpen(state.pendingTabId));
    return next ?? state;
  }

  it("reuses the pending tab for a second source, then turns it into the comparison", async () => {
    let state = await select(noCompare);
    expect(ids()).toEqual(["diff-pending:/p/a.md"]);
    state = await select(state, C);
    expect(ids()).toEqual(["diff-pending:/p/c.md"]);
    expect(tabs()[0].name).toBe("c.md ↔ ...");
    state = (await compareWith(state, B, diffTabIsOpen(state.pendingTabId), VIEWER_COMPARE_LOG))!;
    expect(state).toEqual(noCompare);
    expect(ids()).toEqual(["diff:/p/c.md:/p/b.md"]);
    expect(useAppStore.getState().activeTabId).toBe("diff:/p/c.md:/p/b.md");
    expect(tabs()[0]).toMatchObject({ type: "diff", path: "diff:/p/c.md:/p/b.md" });
  });

  it("opens a new tab once the pending tab was closed, keeping the source", async () => {
    const state = await select(noCompare);
    useAppStore.getState().closeTab("diff-pending:/p/a.md");
    await compareWith(state, B, diffTabIsOpen(state.pendingTabId), VIEWER_COMPARE_LOG);
    expect(ids()).toEqual(["diff:/p/a.md:/p/b.md"]);
  });

  it("reads both sides from disk, not from the tabs' unsaved text", async () => {
    useAppStore.setState({
      tabs: [fileTab("/p/a.md", { content: "alpha", editedContent: "typed" })],
    });
    const state = await select(noCompare);
    await compareWith(state, B, true, TREE_COMPARE_LOG);
    const record = parseDiffContent(tabs().find((t) => t.type === "diff")!.content)!;
    expect([record.originalContent, record.modifiedContent]).toEqual(["alpha", "beta"]);
  });

  it("activates an existing comparison of the pair as it was opened", async () => {
    await compareWith(await select(noCompare), B, true, VIEWER_COMPARE_LOG);
    disk["/p/b.md"] = "changed";
    await compareWith({ source: A, pendingTabId: null }, B, false, VIEWER_COMPARE_LOG);
    expect(ids()).toEqual(["diff:/p/a.md:/p/b.md"]);
    expect(parseDiffContent(tabs()[0].content)?.modifiedContent).toBe("beta");
  });

  it("never gives the pending tab the id of an existing comparison", async () => {
    await compareWith(await select(noCompare), B, true, VIEWER_COMPARE_LOG);
    const state = await select(noCompare);
    expect(ids()).toEqual(["diff:/p/a.md:/p/b.md", "diff-pending:/p/a.md"]);
    await compareWith(state, B, true, VIEWER_COMPARE_LOG);
    expect(ids()).toEqual(["diff:/p/a.md:/p/b.md"]);
    expect(useAppStore.getState().activeTabId).toBe("diff:/p/a.md:/p/b.md");
  });

  it("logs a failed read under the entry point's prefix and keeps the source", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    try {
      expect(await selectForCompare(noCompare, { path: "/gone", name: "gone" }, false)).toBeNull();
      expect(log).toHaveBeenLastCalledWith(
        "Error selecting for compare:",
        "Failed to read file: not found",
      );
      const state = await select(noCompare);
      const missing = { path: "/gone", name: "gone" };
      expect(await compareWith(state, missing, true, TREE_COMPARE_LOG)).toBeNull();
      expect(log).toHaveBeenLastCalledWith("Error opening diff:", "Failed to read file: not found");
      expect(await compareWith(state, missing, true, VIEWER_COMPARE_LOG)).toBeNull();
      expect(log).toHaveBeenLastCalledWith(
        "Error comparing files:",
        "Failed to read file: not found",
      );
      expect(ids()).toEqual(["diff-pending:/p/a.md"]);
    } finally {
      log.mockRestore();
    }
  });
});
