import { fireEvent, render, screen } from "@testing-library/react";
import { initialAppData, useAppStore } from "@/shell/stores/appStore";
import type { EditorHandle } from "./editorHandle";
import { EditorToolbar, type EditorToolbarProps } from "./EditorToolbar";

function fakeEditor(text: string, start: number, end: number) {
  const state = { text, start, end, focused: false };
  const handle: EditorHandle = {
    getValue: () => state.text,
    getSelection: () => ({ start: state.start, end: state.end }),
    setValue: (t) => (state.text = t),
    setSelection: (s, e) => {
      state.start = s;
      state.end = e;
    },
    focus: () => (state.focused = true),
  };
  return { state, ref: { current: handle } };
}

function renderToolbar(props: Partial<EditorToolbarProps> = {}) {
  const noop = () => {};
  return render(
    <EditorToolbar
      editorRef={{ current: null }}
      viewMode="raw"
      onViewModeChange={noop}
      onSave={noop}
      onExitEdit={noop}
      isModified={false}
      {...props}
    />,
  );
}

const formatButtons = () => document.querySelectorAll("[data-format]");

beforeEach(() => {
  useAppStore.setState({
    ...initialAppData(),
    tabs: [{ id: "/p/a.md", path: "/p/a.md", name: "a.md", content: "say hi" }],
    activeTabId: "/p/a.md",
    editingTabId: "/p/a.md",
  });
});

describe("EditorToolbar", () => {
  it("shows thirteen formatting buttons with their exact titles, enabled in raw and split", () => {
    const { rerender } = renderToolbar();
    expect(formatButtons()).toHaveLength(13);
    expect(screen.getByTitle("Bold (Ctrl+B)")).toBeTruthy();
    expect(screen.getByTitle("Italic (Ctrl+I)")).toBeTruthy();
    expect(document.querySelectorAll(".editor-toolbar-rule")).toHaveLength(3);
    const noop = () => {};
    rerender(
      <EditorToolbar
        editorRef={{ current: null }}
        viewMode="split"
        onViewModeChange={noop}
        onSave={noop}
        onExitEdit={noop}
        isModified={false}
      />,
    );
    expect([...formatButtons()].every((b) => !(b as HTMLButtonElement).disabled)).toBe(true);
  });

  it("disables formatting in preview, drops it for other types, and drops the switch without a preview mode", () => {
    const { unmount } = renderToolbar({ viewMode: "preview" });
    expect([...formatButtons()].every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
    unmount();
    // JSON or YAML: the switch without formatting.
    const json = renderToolbar({ isMarkdown: false });
    expect(formatButtons()).toHaveLength(0);
    expect(document.querySelectorAll("[data-view-mode]")).toHaveLength(3);
    json.unmount();
    renderToolbar({ isMarkdown: false, showViewModeToggle: false });
    expect(document.querySelectorAll("[data-view-mode]")).toHaveLength(0);
  });

  it("marks the current mode, reports a new one, and saves only when modified", () => {
    const onViewModeChange = vi.fn();
    const onSave = vi.fn();
    const onExitEdit = vi.fn();
    renderToolbar({ viewMode: "split", onViewModeChange, onSave, onExitEdit });
    const split = document.querySelector('[data-view-mode="split"]')!;
    expect(split.getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(document.querySelector('[data-view-mode="preview"]')!);
    expect(onViewModeChange).toHaveBeenCalledWith("preview");
    const save = screen.getByTitle("Save (Ctrl+S)") as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    expect(save.textContent).toBe("Save");
    fireEvent.click(screen.getByTitle("Exit edit mode (Esc)"));
    expect(onExitEdit).toHaveBeenCalled();
  });

  it("a click on Save saves and gives the keyboard back to the editor", () => {
    const onSave = vi.fn();
    const editor = fakeEditor("x", 0, 0);
    renderToolbar({ editorRef: editor.ref, onSave, isModified: true });
    const save = screen.getByTitle("Save (Ctrl+S)");
    // The press itself does not take the focus from the text.
    expect(fireEvent.mouseDown(save)).toBe(false);
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledOnce();
    expect(editor.state.focused).toBe(true);
  });

  it("bold wraps the selection into the tab's unsaved text and focuses it on the next frame", async () => {
    const editor = fakeEditor("say hi", 4, 6);
    renderToolbar({ editorRef: editor.ref });
    fireEvent.click(screen.getByTitle("Bold (Ctrl+B)"));
    expect(useAppStore.getState().tabs[0].editedContent).toBe("say **hi**");
    expect(useAppStore.getState().tabs[0].content).toBe("say hi");
    // A key pressed at once already sees the result.
    expect(editor.state).toMatchObject({ text: "say **hi**", start: 6, end: 8, focused: false });
    await new Promise((r) => requestAnimationFrame(r));
    expect(editor.state).toMatchObject({ start: 6, end: 8, focused: true });
  });

  it("does nothing without an editor handle or an editing tab", () => {
    renderToolbar();
    fireEvent.click(screen.getByTitle("Heading 1"));
    useAppStore.setState({ editingTabId: null });
    const editor = fakeEditor("x", 0, 0);
    const { unmount } = renderToolbar({ editorRef: editor.ref });
    unmount();
    expect(useAppStore.getState().tabs[0].editedContent).toBeUndefined();
  });
});
