import { fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { CommitInput } from "@/viewers/shared/CommitField";
import { fileTab, flushPromises, resetStores } from "@/workspace/testStores";
import { runShortcut, type ShortcutOutcome } from "./useGlobalShortcuts";

const app = () => useAppStore.getState();
/** A US keyboard's physical key for the key values the tests press. */
const CODES: Record<string, string> = {
  Tab: "Tab",
  Escape: "Escape",
  "\\": "Backslash",
  ",": "Comma",
};
const codeOf = (key: string) => CODES[key] ?? `Key${key.toUpperCase()}`;
const press = (key: string, ctrlKey = true, shiftKey = false): ShortcutOutcome =>
  runShortcut({ key, code: codeOf(key), ctrlKey, shiftKey });

let fake: ReturnType<typeof installFakeBridge>;
beforeEach(() => {
  resetStores();
  fake = installFakeBridge({
    read_file_content: ({ path }) => `text of ${String(path).split("/").pop()}`,
    write_file_content: () => null,
  });
  useAppStore.setState({
    tabs: [fileTab("/p/a.md"), fileTab("/p/b.md"), fileTab("/p/c.md")],
    activeTabId: "/p/a.md",
  });
});
afterEach(removeFakeBridge);

describe("shortcuts", () => {
  it("cycle the tabs with wrapping, and leave a single tab alone", () => {
    press("Tab", true, true);
    expect(app().activeTabId).toBe("/p/c.md");
    press("Tab");
    expect(app().activeTabId).toBe("/p/a.md");
    useAppStore.setState({ tabs: [fileTab("/p/a.md")] });
    expect(press("Tab")).toBe("handled");
    expect(app().activeTabId).toBe("/p/a.md");
  });

  it.each([
    // WebKitGTK names Shift+Tab "Unidentified"; the physical key says what it is.
    ["Ctrl+Shift+Tab", { key: "Unidentified", code: "Tab", shiftKey: true }, "/p/c.md"],
    ["Ctrl+Tab", { key: "Tab", code: "Tab", shiftKey: false }, "/p/b.md"],
  ])("%s switches tabs with the key values WebKitGTK sends", (_, event, active) => {
    expect(runShortcut({ ctrlKey: true, ...event })).toBe("handled");
    expect(app().activeTabId).toBe(active);
  });

  it("take the shifted characters of the keys whose Shift is ignored", () => {
    const collapsed = app().sidebarCollapsed;
    runShortcut({ key: "|", code: "Backslash", ctrlKey: true, shiftKey: true });
    expect(app().sidebarCollapsed).toBe(!collapsed);
    runShortcut({ key: "<", code: "Comma", ctrlKey: true, shiftKey: true });
    expect(app().activeTabId).toBe("__settings__");
    // Another layout's backslash is the key value, wherever it sits.
    runShortcut({ key: "\\", code: "Minus", ctrlKey: true, shiftKey: false });
    expect(app().sidebarCollapsed).toBe(collapsed);
  });

  it("match the key value exactly: Caps Lock and a missing Ctrl do nothing", async () => {
    app().setEditingTab("/p/a.md");
    app().updateTabEditedContent("/p/a.md", "typed");
    expect(press("S")).toBe("none");
    // A physical key alone is no match while the key value names another character.
    expect(runShortcut({ key: "ы", code: "KeyS", ctrlKey: true, shiftKey: false })).toBe("none");
    expect(press("s", false)).toBe("none");
    expect(fake.calls).toHaveLength(0);
    expect(press("s")).toBe("handled");
    await flushPromises();
    expect(fake.calls.map((c) => c.cmd).slice(0, 2)).toEqual([
      "read_file_content",
      "write_file_content",
    ]);
  });

  it("leave Ctrl+W and Ctrl+B alone in edit mode, while Ctrl+Backslash and Escape act", async () => {
    app().setEditingTab("/p/a.md");
    const collapsed = app().sidebarCollapsed;
    expect(press("w")).toBe("none");
    expect(press("b")).toBe("none");
    expect(app().tabs).toHaveLength(3);
    expect(app().sidebarCollapsed).toBe(collapsed);
    expect(press("\\", true, true)).toBe("handled");
    expect(app().sidebarCollapsed).toBe(!collapsed);
    expect(press("Escape", false)).toBe("handled-keep-default");
    expect(app().editingTabId).toBeNull();
    expect(press("Escape", false)).toBe("none");
    press("w");
    await flushPromises();
    expect(app().tabs.map((t) => t.id)).toEqual(["/p/b.md", "/p/c.md"]);
    press("T", true, true);
    expect(app().activeTabId).toBe("/p/a.md");
  });

  it("save with Ctrl+S the value still being typed into a viewer's field", async () => {
    app().setEditingTab("/p/a.md");
    const onCommit = (text: string) => app().updateTabEditedContent("/p/a.md", text);
    render(<CommitInput value="text of a.md" onCommit={onCommit} aria-label="value" />);
    const field = screen.getByLabelText<HTMLInputElement>("value");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "typed" } });
    expect(press("s")).toBe("handled");
    await flushPromises();
    const writes = fake.calls.filter((call) => call.cmd === "write_file_content");
    expect(writes.map((call) => call.args.content)).toEqual(["typed"]);
    expect(app().tabs[0].content).toBe("typed");
    expect(app().tabs[0].editedContent).toBeUndefined();
    // The field still has the text and the focus; leaving it writes nothing more.
    expect(field.value).toBe("typed");
    fireEvent.blur(field);
    expect(app().tabs[0].editedContent).toBeUndefined();
  });

  it.each([
    ["a file that is not UTF-8", fileTab("/p/latin1.txt", { readOnly: true })],
    [
      "a file inside an extracted archive",
      fileTab("/tmp/tavin-archives/x/a.md", { readOnly: true }),
    ],
    ["an image", fileTab("/p/photo.png")],
    ["the settings tab", { ...fileTab("__settings__"), type: "settings" as const }],
  ])("leave %s out of edit mode, as the disabled edit button does", (_, tab) => {
    useAppStore.setState({ tabs: [tab], activeTabId: tab.id });
    expect(press("e")).toBe("handled");
    expect(app().editingTabId).toBeNull();
  });

  it("toggle edit mode, the contents list, search and settings", () => {
    press("e");
    expect(app().editingTabId).toBe("/p/a.md");
    press("e");
    expect(app().editingTabId).toBeNull();
    const toc = useSettingsStore.getState().tocVisible;
    press("E", true, true);
    expect(useSettingsStore.getState().tocVisible).toBe(!toc);
    press("F", true, true);
    expect(app().activeTabId).toBe("__search__");
    press(",", true, true);
    expect(app().activeTabId).toBe("__settings__");
  });
});
