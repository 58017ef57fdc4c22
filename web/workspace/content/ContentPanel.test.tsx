import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "@/framework/testing";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { fileTab, flushPromises, resetStores } from "@/workspace/testStores";

// The editor library needs a real browser: a text area stands in, with the same handle.
vi.mock("@/workspace/editor/MonacoEditor", async () => {
  const { useEffect } = await import("react");
  type Props = {
    content: string;
    onChange: (text: string) => void;
    editorRef: { current: unknown };
    language: string;
  };
  return {
    MonacoEditor: ({ content, onChange, editorRef, language }: Props) => {
      useEffect(() => {
        editorRef.current = {
          getValue: () => content,
          getSelection: () => ({ start: 0, end: content.length }),
          setValue: () => {},
          setSelection: () => {},
          focus: () => {},
        };
        return () => {
          editorRef.current = null;
        };
      });
      return (
        <textarea
          className="fake-editor"
          data-language={language}
          value={content}
          onChange={(e) => onChange(e.target.value)}
        />
      );
    },
  };
});
vi.mock("@/workspace/editor/monacoBundle", () => ({
  monaco: { editor: { defineTheme: () => {}, setTheme: () => {} } },
}));
vi.mock("@monaco-editor/react", () => ({
  DiffEditor: () => <div className="fake-diff-editor" />,
}));

const { ContentPanel } = await import("./ContentPanel");

let fake: FakeBridge;
const disk: Record<string, string> = {};

beforeEach(() => {
  resetStores();
  for (const key of Object.keys(disk)) delete disk[key];
  fake = installFakeBridge({
    read_file_content: ({ path }) => {
      const text = disk[String(path)];
      if (text === undefined) throw "Failed to read file: No such file or directory";
      return text;
    },
    "plugin:aptabase|track_event": () => null,
    "plugin:opener|reveal_item_in_dir": () => null,
  });
});
afterEach(() => {
  removeFakeBridge();
  vi.useRealTimers();
});

function show(tabs: TabRecord[], extra: Partial<ReturnType<typeof useAppStore.getState>> = {}) {
  useAppStore.setState({ tabs, activeTabId: tabs[0]?.id ?? null, ...extra });
}

async function renderPanel() {
  const view = render(<ContentPanel />);
  await act(flushPromises);
  await act(flushPromises);
  return view;
}

const events = () =>
  fake.calls
    .filter((c) => c.cmd === "plugin:aptabase|track_event")
    .map((c) => [c.args.name, c.args.props]);

describe("panel states", () => {
  it("keeps the document while another file loads, with the spinner only after a second", async () => {
    vi.useFakeTimers();
    show([fileTab("/p/a.txt")], { isLoading: true });
    render(<ContentPanel />);
    await act(async () => {});
    expect(screen.queryByText("text of a.txt")).not.toBeNull();
    expect(document.querySelector(".content-loading")).toBeNull();
    act(() => vi.advanceTimersByTime(999));
    expect(document.querySelector(".content-loading")).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(document.querySelector(".content-loading")).not.toBeNull();
  });

  it("names a file that could not be opened over the document, which stays", async () => {
    show([fileTab("/p/a.txt")], {
      openFailure: 'Failed to read file "gone.md": No such file or directory',
    });
    await renderPanel();
    expect(screen.getByText("text of a.txt")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toMatch(/^Failed to read file "gone\.md"/);
    fireEvent.click(screen.getByTitle("Close"));
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows the store's error in place of the document, and a hint without a tab", async () => {
    show([fileTab("/p/a.txt")], { error: "Failed to save file" });
    const { unmount } = await renderPanel();
    expect(document.querySelector(".content-error")?.textContent).toBe("Failed to save file");
    unmount();
    useAppStore.setState({ tabs: [], activeTabId: null, error: null });
    await renderPanel();
    expect(screen.getByText("Select a file to view its content")).toBeTruthy();
  });

  it("shows the name row without tabs, and no header on the search tab", async () => {
    useSettingsStore.setState({ tabsEnabled: false });
    show([fileTab("/p/notes.txt")]);
    const { unmount } = await renderPanel();
    const row = document.querySelector(".content-header")!;
    expect(row.textContent).toBe("notes.txt");
    expect(row.getAttribute("title")).toBe("/p/notes.txt");
    unmount();
    useAppStore.getState().openSearchTab();
    await renderPanel();
    expect(document.querySelector(".content-header")).toBeNull();
    expect(document.querySelector(".search-panel")).not.toBeNull();
  });
});

describe("reading", () => {
  it("shows a modified tab's saved text outside edit mode, inside the print area", async () => {
    show([fileTab("/p/a.txt", { content: "saved", editedContent: "typed" })]);
    await renderPanel();
    const area = document.getElementById("tavin-print-content")!;
    expect(area.querySelector(".plain-text-view")?.textContent).toBe("saved");
  });

  it("shows a file whose line is too long for its own view as source, and says so", async () => {
    const line = "a *b* ".repeat(20000); // 120,000 characters
    show([fileTab("/p/one-line.md", { content: `# Title\n\n${line}\n` })]);
    const { unmount } = await renderPanel();
    await waitFor(() => expect(document.querySelector(".code-viewer")).not.toBeNull(), {
      timeout: 10000,
    });
    expect(document.querySelector(".markdown-preview")).toBeNull();
    expect(document.querySelector(".content-notice-strip")?.textContent).toMatch(
      /^This file has a line longer than 100,000 characters/,
    );
    unmount();
    // Plain text draws a long line in pieces of its own, and lines of the bound stay in the view.
    show([
      fileTab("/p/one-line.txt", { content: line }),
      fileTab("/p/wide.md", { content: `${"w".repeat(100000)}\n`.repeat(3) }),
    ]);
    await renderPanel();
    expect(document.querySelector(".plain-text-view")).not.toBeNull();
    expect(document.querySelector(".content-notice-strip")).toBeNull();
    act(() => useAppStore.getState().setActiveTab("/p/wide.md"));
    await act(flushPromises);
    expect(document.querySelector(".code-viewer")).toBeNull();
    expect(document.querySelector(".content-notice-strip")).toBeNull();
  });

  it("sends file_viewed with the corrected view type and screen_view for special tabs", async () => {
    show([fileTab("/p/api.json", { content: '{"openapi": "3.1.0", "paths": {}}' })]);
    await renderPanel();
    act(() => useAppStore.getState().openSearchTab());
    await act(flushPromises);
    expect(events()).toEqual([
      ["file_viewed", { file_type: "openapi" }],
      ["screen_view", { name: "search" }],
    ]);
  });
});

describe("edit mode", () => {
  const md = () => fileTab("/p/doc.md", { content: "# Title\n\nbody" });

  it("shows the toolbar and the editor alone in raw mode, and the preview beside it in split mode", async () => {
    show([md()], { editingTabId: "/p/doc.md", editorViewMode: "raw" });
    await renderPanel();
    expect(document.querySelector(".editor-toolbar")).not.toBeNull();
    expect(document.querySelector(".fake-editor")?.getAttribute("data-language")).toBe("markdown");
    expect(document.querySelector(".preview-pane")).toBeNull();
    fireEvent.click(document.querySelector('[data-view-mode="split"]')!);
    await act(flushPromises);
    expect(document.querySelector(".fake-editor")).not.toBeNull();
    expect(document.querySelector(".split-handle")).not.toBeNull();
    await waitFor(
      () => expect(document.querySelector(".preview-pane h1")?.textContent).toBe("Title"),
      { timeout: 10000 },
    );
    fireEvent.click(document.querySelector('[data-view-mode="preview"]')!);
    await act(flushPromises);
    expect(document.querySelector(".fake-editor")).toBeNull();
    expect(document.querySelector(".preview-pane")).not.toBeNull();
  });

  it("keeps typed text as the tab's edits and sends file_edited once per tab", async () => {
    show([md(), fileTab("/p/b.md")], { editingTabId: "/p/doc.md" });
    await renderPanel();
    const editor = () => document.querySelector(".fake-editor") as HTMLTextAreaElement;
    fireEvent.change(editor(), { target: { value: "# Title!" } });
    fireEvent.change(editor(), { target: { value: "# Title!!" } });
    await act(flushPromises);
    expect(useAppStore.getState().tabs[0].editedContent).toBe("# Title!!");
    expect(screen.getByTitle("Save (Ctrl+S)")).toHaveProperty("disabled", false);
    act(() => useAppStore.getState().setActiveTab("/p/b.md"));
    act(() => useAppStore.getState().setActiveTab("/p/doc.md"));
    await act(flushPromises);
    expect(events().filter(([name]) => name === "file_edited")).toEqual([
      ["file_edited", { file_type: "markdown" }],
    ]);
  });

  it("keeps the editor and its edits in view beside a failed save of the tab", async () => {
    const error = "Failed to save file: No space left on device";
    show([fileTab("/p/main.rs", { editedContent: "typed" })], {
      editingTabId: "/p/main.rs",
      error,
      errorTabId: "/p/main.rs",
    });
    await renderPanel();
    expect(document.querySelector(".content-error-strip")?.textContent).toBe(error);
    expect(document.querySelector(".content-error")).toBeNull();
    expect((document.querySelector(".fake-editor") as HTMLTextAreaElement).value).toBe("typed");
  });

  it("offers no view switch for code and nothing of edit mode for read-only tabs", async () => {
    show([fileTab("/p/main.rs")], { editingTabId: "/p/main.rs" });
    const { unmount } = await renderPanel();
    expect(document.querySelector(".editor-toolbar")).not.toBeNull();
    expect(document.querySelectorAll("[data-view-mode]")).toHaveLength(0);
    expect(document.querySelectorAll("[data-format]")).toHaveLength(0);
    unmount();
    show([fileTab("/tmp/tavin-archives/x/a.md", { readOnly: true })], {
      editingTabId: "/tmp/tavin-archives/x/a.md",
    });
    const { unmount: gone } = await renderPanel();
    expect(document.querySelector(".editor-toolbar")).toBeNull();
    expect(document.querySelector(".fake-editor")).toBeNull();
    expect(document.querySelector(".content-notice-strip")).toBeNull();
    gone();
    // A file read-only for not being UTF-8 says so.
    show([fileTab("/p/latin1.txt", { readOnly: true })], { editingTabId: "/p/latin1.txt" });
    await renderPanel();
    expect(document.querySelector(".fake-editor")).toBeNull();
    expect(document.querySelector(".content-notice-strip")?.textContent).toMatch(
      /^This file is not valid UTF-8, so it is shown read-only/,
    );
  });

  it("gives the HTML preview the script permission the panel was created with", async () => {
    useSettingsStore.setState({ allowScriptsByDefault: true });
    show([fileTab("/p/page.html", { content: "<p>hi</p>" })], {
      editingTabId: "/p/page.html",
      editorViewMode: "split",
    });
    await renderPanel();
    useSettingsStore.setState({ allowScriptsByDefault: false });
    await act(flushPromises);
    const box = screen.getByLabelText("Allow scripts") as HTMLInputElement;
    expect(box.checked).toBe(true);
    expect(document.querySelector(".preview-pane iframe")?.getAttribute("sandbox")).toContain(
      "allow-scripts",
    );
  });
});

describe("viewer menu", () => {
  const openMenu = () => fireEvent.contextMenu(document.getElementById("tavin-print-content")!);
  const labels = () =>
    [...document.querySelectorAll(".context-menu > *")].map((el) =>
      el.classList.contains("context-menu-separator") ? "-" : el.textContent,
    );

  it("lists edit, reveal, search, compare, reload and print for a document", async () => {
    show([fileTab("/p/a.md")]);
    await renderPanel();
    openMenu();
    expect(labels()).toEqual([
      "Edit",
      "-",
      "Reveal in File Manager",
      "-",
      "Search selection",
      "-",
      "Select for compare",
      "-",
      "Reload",
      "Print",
    ]);
  });

  it("reloads the captured tab from disk and drops its edits without asking", async () => {
    disk["/p/a.md"] = "from disk";
    show([fileTab("/p/a.md", { content: "old", editedContent: "typed" }), fileTab("/p/b.md")]);
    await renderPanel();
    openMenu();
    fireEvent.click(screen.getByText("Reload"));
    act(() => useAppStore.getState().setActiveTab("/p/b.md"));
    await act(flushPromises);
    const tab = useAppStore.getState().tabs[0];
    expect([tab.content, tab.editedContent]).toEqual(["from disk", undefined]);
  });

  it("compares from the viewer menu and offers no comparison of a file with itself", async () => {
    disk["/p/a.md"] = "alpha";
    disk["/p/b.md"] = "beta";
    show([fileTab("/p/a.md"), fileTab("/p/b.md")]);
    await renderPanel();
    openMenu();
    fireEvent.click(screen.getByText("Select for compare"));
    await act(flushPromises);
    expect(useAppStore.getState().activeTabId).toBe("diff-pending:/p/a.md");
    act(() => useAppStore.getState().setActiveTab("/p/a.md"));
    openMenu();
    expect(labels()).not.toContain('Compare with "a.md"');
    fireEvent.click(document.querySelector(".context-menu-backdrop")!);
    act(() => useAppStore.getState().setActiveTab("/p/b.md"));
    openMenu();
    fireEvent.click(screen.getByText('Compare with "a.md"'));
    await act(flushPromises);
    const ids = useAppStore.getState().tabs.map((t) => t.id);
    expect(ids).toEqual(["/p/a.md", "/p/b.md", "diff:/p/a.md:/p/b.md"]);
    await waitFor(() => expect(document.querySelector(".fake-diff-editor")).not.toBeNull(), {
      timeout: 10000,
    });
  });

  it("offers reveal, reload and print on a compare tab, whose view is the print area", async () => {
    show([{ id: "diff:/a:/b", path: "diff:/a:/b", name: "a ↔ b", content: "null", type: "diff" }]);
    await renderPanel();
    const invalid = await screen.findByText("Invalid diff data", {}, { timeout: 10000 });
    expect(document.getElementById("tavin-print-content")?.contains(invalid)).toBe(true);
    fireEvent.contextMenu(invalid);
    expect(labels()).toEqual(["Reveal in File Manager", "-", "Reload", "Print"]);
  });

  it("opens no menu on a book, and shows a compare tab named like a book as a comparison", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    show([fileTab("/p/book.epub", { content: "data:application/epub+zip;base64,%%%" })]);
    const { unmount } = await renderPanel();
    expect(document.querySelector(".epub-bar")?.textContent).toBe("book.epub");
    fireEvent.contextMenu(document.querySelector(".epub-bar")!);
    expect(document.querySelector(".context-menu")).toBeNull();
    unmount();
    const id = "diff:/p/a.txt:/p/b.epub";
    show([{ id, path: id, name: "a.txt ↔ b.epub", content: "null", type: "diff" }]);
    await renderPanel();
    const invalid = await screen.findByText("Invalid diff data", {}, { timeout: 10000 });
    expect(document.querySelector(".epub-bar")).toBeNull();
    fireEvent.contextMenu(invalid);
    expect(labels()).toEqual(["Reveal in File Manager", "-", "Reload", "Print"]);
    log.mockRestore();
  });
});
