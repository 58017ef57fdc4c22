import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { shownError, useAppStore } from "@/shell/stores/appStore";
import { holdUnreportedEdits } from "@/shell/stores/editSlice";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { fileTab, flushPromises, resetStores } from "@/workspace/testStores";
import * as tabs from "./fileTabActions";

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    read_file_content: ({ path }) => {
      if (String(path).includes("missing")) throw "Failed to read file: No such file or directory";
      // What fileTab's tabs last read.
      return `text of ${String(path).split("/").pop()}`;
    },
    read_file_base64: ({ path }) => `data:image/png;base64,${path}`,
    write_file_content: () => null,
    "plugin:aptabase|track_event": () => null,
    ...extra,
  });
}

const state = () => useAppStore.getState();
const ids = () => state().tabs.map((t) => t.id);
const reads = (fake: ReturnType<typeof bridge>) =>
  fake.calls.filter((c) => c.cmd.startsWith("read_file")).map((c) => [c.cmd, c.args.path]);

beforeEach(resetStores);
afterEach(removeFakeBridge);

describe("opening files", () => {
  it("opens a file that is not UTF-8 read-only, and one that only holds U+FFFD as it is", async () => {
    const utf8: Record<string, boolean> = { "/p/latin1.txt": false, "/p/real.txt": true };
    const fake = bridge({
      read_file_content: ({ path }) => (String(path) === "/p/plain.txt" ? "plain" : "caf\uFFFD"),
      file_is_utf8: ({ path }) => {
        if (String(path).includes("gone")) throw "Failed to read file: No such file or directory";
        return utf8[String(path)];
      },
    });
    const paths = ["/p/latin1.txt", "/p/real.txt", "/p/plain.txt", "/p/gone.txt"];
    for (const path of paths) await tabs.openFile(path);
    expect(state().tabs.map((t) => [t.id, t.readOnly ?? false])).toEqual([
      ["/p/latin1.txt", true],
      ["/p/real.txt", false],
      ["/p/plain.txt", false],
      // Not readable a second time: kept from being saved over bytes unseen.
      ["/p/gone.txt", true],
    ]);
    // Only a text holding the character is asked about, and the file is never read whole again.
    const asked = fake.calls.filter((c) => c.cmd === "file_is_utf8").map((c) => c.args.path);
    expect(asked).toEqual(["/p/latin1.txt", "/p/real.txt", "/p/gone.txt"]);
    expect(reads(fake).filter(([cmd]) => cmd === "read_file_base64")).toEqual([]);
  });

  it("keeps one preview tab, pins it on a second click without reading again", async () => {
    const fake = bridge();
    await tabs.openPreviewFile("/p/a.md");
    await tabs.openPreviewFile("/p/b.md");
    expect(ids()).toEqual(["/p/b.md"]);
    expect(state().previewTabId).toBe("/p/b.md");
    await tabs.openPreviewFile("/p/b.md");
    expect(state().previewTabId).toBeNull();
    expect(state().tabs[0].isPreview).toBeUndefined();
    expect(reads(fake)).toHaveLength(2);
    await tabs.openPreviewFile("/p/a.md");
    expect(ids()).toEqual(["/p/b.md", "/p/a.md"]);
    expect(state().previewTabId).toBe("/p/a.md");
  });

  it("clears a failed open once an open file is chosen again", async () => {
    bridge();
    await tabs.openPreviewFile("/p/a.md");
    await tabs.openPreviewFile("/p/missing.md");
    expect(state().openFailure).not.toBeNull();
    await tabs.openPreviewFile("/p/a.md");
    expect(state().openFailure).toBeNull();
    expect(state().activeTabId).toBe("/p/a.md");
    await tabs.openFile("/p/missing.md");
    await tabs.openFile("/p/a.md");
    expect(state().openFailure).toBeNull();
  });

  it("only activates the preview tab when it is opened pinned", async () => {
    const fake = bridge();
    await tabs.openPreviewFile("/p/a.md");
    await tabs.openFile("/p/b.md");
    await tabs.openFile("/p/a.md");
    expect(state().activeTabId).toBe("/p/a.md");
    expect(state().previewTabId).toBe("/p/a.md");
    expect(reads(fake)).toHaveLength(2);
  });

  it("reads images, PDFs and books as data URLs and extracted files read-only", async () => {
    const fake = bridge();
    await tabs.openFile("/p/photo.JPG");
    await tabs.openFile("/p/book.epub");
    await tabs.openFile("/tmp/tavin-archives/0a1b/notes.md");
    expect(reads(fake)).toEqual([
      ["read_file_base64", "/p/photo.JPG"],
      ["read_file_base64", "/p/book.epub"],
      ["read_file_content", "/tmp/tavin-archives/0a1b/notes.md"],
    ]);
    expect(state().tabs[0].content).toBe("data:image/png;base64,/p/photo.JPG");
    expect(state().tabs.map((t) => t.readOnly)).toEqual([undefined, undefined, true]);
  });

  it("names the file that failed and why, keeps the shown tab, and opens nothing", async () => {
    bridge({
      read_file_base64: () => {
        throw "Command read_file_base64 not allowed by ACL";
      },
    });
    useAppStore.setState({ selectedFolder: "/p" });
    await tabs.openFile("/p/a.md");
    await tabs.openFile("/p/b.md");
    await tabs.openPreviewFile("/p/docs/missing.md");
    expect(state().openFailure).toBe(
      'Failed to read file "docs/missing.md": No such file or directory',
    );
    expect(shownError(state())).toBeNull();
    expect(state().isLoading).toBe(false);
    expect(ids()).toEqual(["/p/a.md", "/p/b.md"]);
    expect(state().activeTabId).toBe("/p/b.md");
    state().setActiveTab("/p/a.md");
    expect(state().openFailure).toBeNull();
    // Outside the folder the whole path; a rejection of another kind as it came.
    await tabs.openFile("/elsewhere/x.png");
    expect(state().openFailure).toBe(
      'Failed to read file "/elsewhere/x.png": Command read_file_base64 not allowed by ACL',
    );
  });

  it("drops a preview whose read was overtaken by a newer one", async () => {
    let release: (v: string) => void = () => {};
    bridge({
      read_file_content: ({ path }) =>
        path === "/p/slow.md" ? new Promise<string>((r) => (release = r)) : `text of ${path}`,
    });
    const slow = tabs.openPreviewFile("/p/slow.md");
    await tabs.openPreviewFile("/p/fast.md");
    release("late text");
    await slow;
    expect(ids()).toEqual(["/p/fast.md"]);
    expect(state().isLoading).toBe(false);
  });

  describe("with tabs turned off", () => {
    beforeEach(() => useSettingsStore.setState({ tabsEnabled: false }));

    it("replaces the shown file, as a pinned tab, only once the new one was read", async () => {
      bridge();
      await tabs.openPreviewFile("/p/a.md");
      expect(state().previewTabId).toBeNull();
      await tabs.openFile("/p/missing.md");
      expect(ids()).toEqual(["/p/a.md"]);
      await tabs.openPreviewFile("/p/b.md");
      expect(ids()).toEqual(["/p/b.md"]);
    });

    it("asks before dropping unsaved edits, and keeps them on a refusal", async () => {
      let answer = false;
      const fake = bridge({ "plugin:dialog|confirm": () => answer });
      useAppStore.setState({
        tabs: [fileTab("/p/a.md", { editedContent: "typed" })],
        activeTabId: "/p/a.md",
      });
      await tabs.openFile("/p/b.md");
      expect(ids()).toEqual(["/p/a.md"]);
      const asked = fake.calls.filter((c) => c.cmd === "plugin:dialog|confirm");
      expect(asked[0].args).toMatchObject({
        message: "1 file has unsaved changes. Are you sure you want to continue?",
        kind: "warning",
      });
      answer = true;
      await tabs.openFile("/p/b.md");
      expect(ids()).toEqual(["/p/b.md"]);
    });
  });
});

describe("closing tabs", () => {
  const modified = () =>
    useAppStore.setState({
      tabs: [
        fileTab("/p/a.md", { editedContent: "typed" }),
        fileTab("/p/b.md"),
        fileTab("/p/c.md", { editedContent: "text of c.md" }),
      ],
      activeTabId: "/p/a.md",
    });
  const confirms = (fake: ReturnType<typeof bridge>) =>
    fake.calls.filter((c) => c.cmd === "plugin:dialog|confirm").map((c) => c.args.message);

  it("asks for one modified tab only while confirmCloseUnsaved is on", async () => {
    const fake = bridge({ "plugin:dialog|confirm": () => false });
    modified();
    const stop = vi.fn();
    await tabs.closeTab("/p/a.md", { stopPropagation: stop });
    expect(stop).toHaveBeenCalled();
    expect(ids()).toContain("/p/a.md");
    useSettingsStore.setState({ confirmCloseUnsaved: false });
    await tabs.closeTab("/p/a.md");
    expect(ids()).toEqual(["/p/b.md", "/p/c.md"]);
    expect(confirms(fake)).toEqual([
      "This file has unsaved changes. Are you sure you want to close it?",
    ]);
  });

  it("asks once for a group closing whatever the setting, counting the modified tabs", async () => {
    const fake = bridge({ "plugin:dialog|confirm": () => true });
    useSettingsStore.setState({ confirmCloseUnsaved: false });
    modified();
    await tabs.closeOtherTabs("/p/b.md");
    expect(ids()).toEqual(["/p/b.md"]);
    // An edit equal to the content is no unsaved change.
    expect(confirms(fake)).toEqual([
      "1 file has unsaved changes. Are you sure you want to continue?",
    ]);
  });

  it("closes nothing when the question fails or nothing lies on that side", async () => {
    const fake = bridge({
      "plugin:dialog|confirm": () => {
        throw "dialog failed";
      },
    });
    modified();
    await tabs.closeAllTabs();
    await tabs.closeTabsToLeft("/p/a.md");
    await tabs.closeTabsToRight("/p/c.md");
    expect(ids()).toEqual(["/p/a.md", "/p/b.md", "/p/c.md"]);
    expect(confirms(fake)).toHaveLength(1);
  });
});

describe("saving", () => {
  it("writes the edited text even when it equals the content, and nothing without edits", async () => {
    const fake = bridge();
    useAppStore.setState({
      tabs: [fileTab("/p/a.md", { editedContent: "text of a.md" }), fileTab("/p/b.md")],
    });
    await tabs.saveFile("/p/a.md");
    await tabs.saveFile("/p/b.md");
    const writes = fake.calls.filter((c) => c.cmd === "write_file_content");
    expect(writes.map((c) => c.args)).toEqual([{ path: "/p/a.md", content: "text of a.md" }]);
    expect(state().tabs[0].editedContent).toBeUndefined();
    expect(fake.calls.some((c) => c.cmd === "plugin:aptabase|track_event")).toBe(true);
  });

  it("keeps what was typed while the write ran", async () => {
    let finish: () => void = () => {};
    bridge({ write_file_content: () => new Promise<null>((r) => (finish = () => r(null))) });
    useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "first" })] });
    const saving = tabs.saveFile("/p/a.md");
    await flushPromises();
    state().updateTabEditedContent("/p/a.md", "first and more");
    finish();
    await saving;
    expect(state().tabs[0]).toMatchObject({ content: "first", editedContent: "first and more" });
  });

  it("writes what the editor holds but has not reported yet", async () => {
    const fake = bridge();
    useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "typed" })] });
    const release = holdUnreportedEdits(() =>
      state().updateTabEditedContent("/p/a.md", "typed and more"),
    );
    try {
      await tabs.saveFile("/p/a.md");
    } finally {
      release();
    }
    const writes = fake.calls.filter((c) => c.cmd === "write_file_content");
    expect(writes.map((c) => c.args.content)).toEqual(["typed and more"]);
  });

  /** Two tabs, the first with edits that can't be written, then a save of that one. */
  async function failSave(activeTabId: string) {
    bridge({
      write_file_content: () => {
        throw "Failed to write file: Permission denied";
      },
    });
    useAppStore.setState({
      tabs: [fileTab("/p/a.md", { editedContent: "typed" }), fileTab("/p/b.md")],
      activeTabId,
    });
    await tabs.saveFile("/p/a.md");
  }

  it("shows the fixed text and its reason on the failing tab only, until that tab is left", async () => {
    await failSave("/p/a.md");
    expect(shownError(state())).toBe("Failed to save file: Permission denied");
    expect(state().tabs[0].editedContent).toBe("typed");
    state().setActiveTab("/p/b.md");
    expect(shownError(state())).toBeNull();
    state().setActiveTab("/p/a.md");
    expect(shownError(state())).toBeNull();
    expect(state().tabs[0].editedContent).toBe("typed");
  });

  it("shows a failed save of a tab left meanwhile only on that tab", async () => {
    await failSave("/p/b.md");
    expect(shownError(state())).toBeNull();
    state().setActiveTab("/p/a.md");
    expect(shownError(state())).toBe("Failed to save file: Permission denied");
  });

  it.each([
    ["changed", "someone else's text", ["a.md"], false, 1, "File changed on disk"],
    ["changed", "someone else's text", ["a.md"], true, 2, "File changed on disk"],
    // There but unreadable: nothing says it went.
    ["unreadable", null, ["a.md"], false, 1, "File changed on disk"],
    ["deleted", null, ["b.md"], false, 1, "File deleted from disk"],
    ["deleted", null, ["b.md"], true, 2, "File deleted from disk"],
    ["deleted with its folder", null, null, false, 1, "File deleted from disk"],
  ])(
    "asks before writing over a file %s on disk (answer %s)",
    async (_, onDisk, listed, answer, saves, title) => {
      const fake = bridge({
        read_file_content: () => {
          if (onDisk === null) throw "Failed to read file: No such file or directory";
          return onDisk;
        },
        "plugin:fs|read_dir": ({ path }) => {
          expect(path).toBe("/p");
          if (listed === null) throw "failed to read directory";
          return listed.map((name) => ({ name, isDirectory: false, isFile: true }));
        },
        "plugin:dialog|ask": () => answer,
      });
      useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "typed" })] });
      await tabs.saveFile("/p/a.md");
      const asked = fake.calls.filter((c) => c.cmd === "plugin:dialog|ask");
      expect(asked).toHaveLength(1);
      expect(asked[0].args).toMatchObject({ title, kind: "warning" });
      expect(String(asked[0].args.message)).toContain('"a.md"');
      const writes = fake.calls.filter((c) => c.cmd === "write_file_content");
      expect(writes).toHaveLength(saves - 1);
      expect(state().tabs[0].editedContent).toBe(answer ? undefined : "typed");
      expect(state().error).toBeNull();
    },
  );

  it("asks once while the question is open, and writes nothing when it fails", async () => {
    let answer: (v: boolean) => void = () => {};
    const fake = bridge({
      read_file_content: () => "changed",
      "plugin:dialog|ask": () => new Promise<boolean>((r) => (answer = r)),
    });
    useAppStore.setState({ tabs: [fileTab("/p/a.md", { editedContent: "typed" })] });
    const first = tabs.saveFile("/p/a.md");
    await tabs.saveFile("/p/a.md");
    await flushPromises();
    answer(true);
    await first;
    expect(fake.calls.filter((c) => c.cmd === "plugin:dialog|ask")).toHaveLength(1);
    expect(fake.calls.filter((c) => c.cmd === "write_file_content")).toHaveLength(1);
    fake.handlers.set("plugin:dialog|ask", () => {
      throw "dialog failed";
    });
    state().updateTabEditedContent("/p/a.md", "more");
    await tabs.saveFile("/p/a.md");
    expect(fake.calls.filter((c) => c.cmd === "write_file_content")).toHaveLength(1);
    expect(state().tabs[0].editedContent).toBe("more");
  });
});

describe("going home", () => {
  it("asks about unsaved edits, then saves the session and leaves the folder", async () => {
    let answer = false;
    bridge({ "plugin:dialog|confirm": () => answer });
    useProjectsStore.getState().addProject("/p", "p");
    useAppStore.setState({
      selectedFolder: "/p",
      tabs: [fileTab("/p/a.md", { editedContent: "typed" })],
      activeTabId: "/p/a.md",
    });
    await tabs.handleGoToMenu();
    expect(state().selectedFolder).toBe("/p");
    answer = true;
    await tabs.handleGoToMenu();
    expect(state().selectedFolder).toBeNull();
    expect(state().lastSessionFolder).toBe("/p");
    expect(useProjectsStore.getState().getSession("/p")?.tabs).toEqual([
      { id: "/p/a.md", path: "/p/a.md", name: "a.md" },
    ]);
  });
});
