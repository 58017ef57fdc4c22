import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import i18next from "i18next";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { fileTab, resetStores } from "@/workspace/testStores";
import { TabBar } from "./TabBar";

const menuItems = () =>
  [...document.querySelectorAll(".context-menu-item")].map((el) => {
    const disabled = el.getAttribute("aria-disabled") === "true";
    return disabled ? `(${el.textContent})` : el.textContent;
  });

beforeEach(() => {
  resetStores();
  installFakeBridge({});
});
afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("TabBar", () => {
  it("titles the search, settings and chat tabs in the current language, not the one they were opened in", async () => {
    const app = useAppStore.getState();
    app.openSearchTab();
    app.openSettingsTab();
    app.openChatTab();
    render(<TabBar />);
    expect(screen.getByText("Settings")).toBeTruthy();
    try {
      await act(() => i18next.changeLanguage("de"));
      expect(screen.getByText("Einstellungen")).toBeTruthy();
      expect(screen.queryByText("Settings")).toBeNull();
      expect(screen.queryByText("Search")).toBeNull();
      await act(() => i18next.changeLanguage("ja"));
      expect(screen.getByText("設定")).toBeTruthy();
    } finally {
      await act(() => i18next.changeLanguage("en"));
    }
  });

  it("renders nothing without tabs", () => {
    const { container } = render(<TabBar />);
    expect(container.innerHTML).toBe("");
  });

  it("offers the tab menu with its conditions", () => {
    useAppStore.setState({
      tabs: [fileTab("/p/a.md"), fileTab("/p/b.md", { isPreview: true })],
      activeTabId: "/p/a.md",
      previewTabId: "/p/b.md",
    });
    render(<TabBar />);
    fireEvent.contextMenu(screen.getByText("a.md"));
    expect(menuItems()).toEqual([
      "Close",
      "Close others",
      "(Close tabs to the left)",
      "Close tabs to the right",
      "Close all",
      "(Reopen closed tab)",
      "Copy path",
      "Copy name",
      "Reveal in File Manager",
    ]);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(document.querySelector(".context-menu")).toBeNull();
    fireEvent.contextMenu(screen.getByText("b.md"));
    expect(menuItems().slice(0, 2)).toEqual(["Pin tab", "Close"]);
    expect(menuItems()).toContain("(Close tabs to the right)");
    fireEvent.click(screen.getByText("Pin tab"));
    expect(useAppStore.getState().previewTabId).toBeNull();
  });

  it("shows names without extensions, and the navigation button only for md and markdown", () => {
    useSettingsStore.setState({ hideFileExtensions: true });
    useAppStore.setState({
      tabs: [fileTab("/p/notes.md"), fileTab("/p/.gitignore"), fileTab("/p/x.mdown")],
      activeTabId: "/p/notes.md",
    });
    render(<TabBar />);
    expect(screen.getByText("notes")).toBeTruthy();
    expect(screen.getByText(".gitignore")).toBeTruthy();
    expect(screen.queryByTitle("Hide table of contents")).toBeTruthy();
    fireEvent.click(screen.getByText("x"));
    expect(screen.queryByTitle("Hide table of contents")).toBeNull();
  });

  it("disables the edit button on read-only tabs and toggles edit mode otherwise", () => {
    useAppStore.setState({
      tabs: [
        fileTab("/p/a.md"),
        fileTab("/p/photo.png"),
        fileTab("/x/tavin-archives/r.md", { readOnly: true }),
      ],
      activeTabId: "/p/photo.png",
    });
    render(<TabBar />);
    const edit = () => screen.getByTitle(/Edit file|Exit edit mode/) as HTMLButtonElement;
    expect(edit().disabled).toBe(true);
    fireEvent.click(screen.getByText("r.md"));
    expect(edit().disabled).toBe(true);
    fireEvent.click(screen.getByText("a.md"));
    fireEvent.click(edit());
    expect(useAppStore.getState().editingTabId).toBe("/p/a.md");
    expect(edit().title).toBe("Exit edit mode");
    fireEvent.click(edit());
    expect(useAppStore.getState().editingTabId).toBeNull();
  });

  it("pins an active preview tab on a click and closes a tab with the middle button", () => {
    useAppStore.setState({
      tabs: [fileTab("/p/a.md"), fileTab("/p/b.md", { isPreview: true })],
      activeTabId: "/p/b.md",
      previewTabId: "/p/b.md",
    });
    render(<TabBar />);
    fireEvent.click(screen.getByText("b.md"));
    expect(useAppStore.getState().previewTabId).toBeNull();
    fireEvent(screen.getByText("a.md"), new MouseEvent("auxclick", { bubbles: true, button: 1 }));
    expect(useAppStore.getState().tabs.map((t) => t.id)).toEqual(["/p/b.md"]);
  });
});
