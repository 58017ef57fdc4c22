import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { fileTab, resetStores } from "@/workspace/testStores";
import { startAutoSave } from "./autoSave";

const app = () => useAppStore.getState();

function twoTabs() {
  useAppStore.setState({
    tabs: [fileTab("/p/a.md"), fileTab("/p/b.md")],
    activeTabId: "/p/a.md",
  });
}

let stops: (() => void)[] = [];
function start(save: (id: string) => void) {
  const stop = startAutoSave(save);
  stops.push(stop);
  return stop;
}

beforeEach(() => {
  resetStores();
  vi.useFakeTimers();
});
afterEach(() => {
  for (const stop of stops) stop();
  stops = [];
  vi.useRealTimers();
});

describe("auto-save after a delay", () => {
  beforeEach(() => useSettingsStore.setState({ autoSave: "afterDelay", autoSaveDelay: 5000 }));

  it("saves once, the delay after the last keystroke", () => {
    const save = vi.fn();
    twoTabs();
    start(save);
    for (let i = 1; i <= 10; i++) {
      app().updateTabEditedContent("/p/a.md", "x".repeat(i));
      vi.advanceTimersByTime(1000);
    }
    expect(save).not.toHaveBeenCalled();
    vi.advanceTimersByTime(3999);
    expect(save).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(save.mock.calls).toEqual([["/p/a.md"]]);
  });

  it("does not save a tab the user left, and starts again when it is active again", () => {
    const save = vi.fn();
    twoTabs();
    start(save);
    app().updateTabEditedContent("/p/a.md", "typed");
    vi.advanceTimersByTime(2000);
    app().setActiveTab("/p/b.md");
    vi.advanceTimersByTime(10000);
    expect(save).not.toHaveBeenCalled();
    app().setActiveTab("/p/a.md");
    vi.advanceTimersByTime(5000);
    expect(save.mock.calls).toEqual([["/p/a.md"]]);
  });

  it("runs once however many users start it, and the last to stop cancels the timer", () => {
    const save = vi.fn();
    twoTabs();
    const first = start(save);
    const second = start(save);
    const third = start(save);
    app().updateTabEditedContent("/p/a.md", "typed");
    vi.advanceTimersByTime(5000);
    expect(save).toHaveBeenCalledTimes(1);
    app().updateTabEditedContent("/p/a.md", "typed again");
    first();
    second();
    vi.advanceTimersByTime(5000);
    expect(save).toHaveBeenCalledTimes(2);
    app().updateTabEditedContent("/p/a.md", "and again");
    third();
    vi.advanceTimersByTime(5000);
    expect(save).toHaveBeenCalledTimes(2);
  });
});

describe("auto-save on focus change", () => {
  beforeEach(() => useSettingsStore.setState({ autoSave: "onFocusChange" }));

  it("saves the tab left behind once, and nothing when a tab is closed", () => {
    const save = vi.fn();
    twoTabs();
    start(save);
    app().updateTabEditedContent("/p/a.md", "typed");
    app().setActiveTab("/p/b.md");
    app().setActiveTab("/p/b.md");
    expect(save.mock.calls).toEqual([["/p/a.md"]]);
    app().updateTabEditedContent("/p/b.md", "typed");
    app().closeTab("/p/b.md");
    expect(save).toHaveBeenCalledTimes(1);
  });

  it("only remembers the first active tab after the mode was chosen", () => {
    const save = vi.fn();
    useSettingsStore.setState({ autoSave: "off" });
    twoTabs();
    start(save);
    app().updateTabEditedContent("/p/a.md", "typed");
    app().setActiveTab("/p/b.md");
    useSettingsStore.setState({ autoSave: "onFocusChange" });
    expect(save).not.toHaveBeenCalled();
    app().setActiveTab("/p/a.md");
    expect(save).not.toHaveBeenCalled();
    app().setActiveTab("/p/b.md");
    expect(save.mock.calls).toEqual([["/p/a.md"]]);
  });
});

it("saves nothing while auto-save is off", () => {
  const save = vi.fn();
  twoTabs();
  start(save);
  app().updateTabEditedContent("/p/a.md", "typed");
  app().setActiveTab("/p/b.md");
  vi.advanceTimersByTime(60000);
  expect(save).not.toHaveBeenCalled();
});
