import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { nextWindowLabel } from "./newWindow";
import { WINDOW_CLOSE_REQUESTED } from "@/framework/window";
import { interceptSystemClose, onSystemCloseRequest, requestWindowClose } from "./closeFlow";

const saveCurrentSession = vi.hoisted(() => vi.fn());
vi.mock("@/workspace/home/session", () => ({ saveCurrentSession }));
const windowLabel = vi.hoisted(() => ({ current: "main" }));
vi.mock("@/shell/stores/windowLabel", () => ({
  MAIN_WINDOW_LABEL: "main",
  getWindowLabel: () => windowLabel.current,
  isMainWindow: () => windowLabel.current === "main",
  windowStorageKey: () =>
    windowLabel.current === "main" ? "tavin-storage" : `tavin-storage-${windowLabel.current}`,
}));

const { TitleBar } = await import("./TitleBar");

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    "plugin:window|is_maximized": () => false,
    "plugin:window|start_dragging": () => null,
    "plugin:window|toggle_maximize": () => null,
    "plugin:window|minimize": () => null,
    "plugin:window|close": () => null,
    "plugin:webview|create_webview_window": () => null,
    ...extra,
  });
}

const cmds = (fake: ReturnType<typeof bridge>) =>
  fake.calls.map((c) => c.cmd).filter((c) => c !== "plugin:window|is_maximized");

const tab = (id: string, content: string, editedContent?: string) => ({
  id,
  path: id,
  name: id,
  content,
  ...(editedContent === undefined ? {} : { editedContent }),
});

beforeEach(() => {
  vi.useFakeTimers();
  windowLabel.current = "main";
  saveCurrentSession.mockReset();
  useAppStore.setState({ tabs: [] });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
});

describe("TitleBar presses", () => {
  it("moves the window only once the held pointer travels; a second press within 300 ms maximizes", async () => {
    const fake = bridge();
    render(<TitleBar />);
    const bar = screen.getByTestId("titlebar");
    const press = () => fireEvent.mouseDown(bar, { button: 0, screenX: 100, screenY: 10 });
    const moveTo = (screenX: number, buttons = 1) =>
      fireEvent.mouseMove(window, { screenX, screenY: 10, buttons });

    // A press alone, or one whose pointer stays within 3 px, leaves the window where it is.
    press();
    moveTo(103);
    fireEvent.mouseUp(window);
    vi.advanceTimersByTime(250);
    press();
    vi.advanceTimersByTime(100);
    // A third press drags once the pointer has moved 4 px, and only once.
    press();
    moveTo(104);
    moveTo(140);
    vi.advanceTimersByTime(350);
    // Moving after the button was let go starts nothing.
    press();
    moveTo(150, 0);
    moveTo(160);
    fireEvent.mouseDown(bar, { button: 2 });
    await act(async () => {});
    expect(cmds(fake)).toEqual(["plugin:window|toggle_maximize", "plugin:window|start_dragging"]);
  });

  it("never drags from a control button", async () => {
    const fake = bridge();
    render(<TitleBar />);
    fireEvent.mouseDown(screen.getByLabelText("Close"), { button: 0 });
    fireEvent.mouseDown(screen.getByLabelText("Minimize"), { button: 0 });
    await act(async () => {});
    expect(cmds(fake)).toEqual([]);
  });

  it("opens a further window hidden with its own label", async () => {
    const fake = bridge();
    render(<TitleBar />);
    fireEvent.click(screen.getByLabelText("New window"));
    await act(async () => {});
    const [call] = fake.calls.filter((c) => c.cmd === "plugin:webview|create_webview_window");
    expect(call.args).toEqual({
      options: {
        label: expect.stringMatching(/^tavin-\d+$/),
        title: "Tavin",
        width: 1200,
        height: 800,
        minWidth: 800,
        minHeight: 600,
        decorations: false,
        visible: false,
      },
    });
  });
});

describe("window labels", () => {
  it("differ when two windows are made in one millisecond", () => {
    const a = nextWindowLabel(1734000000000);
    const b = nextWindowLabel(1734000000000);
    const c = nextWindowLabel(1733999999999);
    expect(new Set([a, b, c]).size).toBe(3);
    expect(a).toMatch(/^tavin-\d+$/);
  });
});

describe("closing the window", () => {
  it("takes over system close requests once per page and asks about unsaved tabs", async () => {
    useAppStore.setState({ tabs: [tab("a", "1", "2")] });
    vi.setSystemTime(Date.now() + 60_000);
    const fake = bridge({
      "plugin:event|listen": () => null,
      "plugin:dialog|confirm": () => false,
    });
    interceptSystemClose();
    interceptSystemClose();
    await act(async () => {});
    fake.emit(WINDOW_CLOSE_REQUESTED, null);
    await act(async () => {});
    expect(fake.calls.map((c) => c.cmd)).toEqual(["plugin:event|listen", "plugin:dialog|confirm"]);
  });

  it("asks once with the count; declining keeps the window open and saves nothing", async () => {
    useAppStore.setState({ tabs: [tab("a", "1", "2"), tab("b", "1", "3"), tab("c", "1")] });
    const fake = bridge({ "plugin:dialog|confirm": () => false });
    await requestWindowClose();
    expect(fake.calls.map((c) => c.cmd)).toEqual(["plugin:dialog|confirm"]);
    expect(fake.calls[0].args).toEqual({
      message: "2 files have unsaved changes. Are you sure you want to continue?",
      title: "Unsaved changes",
      kind: "warning",
    });
    expect(saveCurrentSession).not.toHaveBeenCalled();
  });

  it("saves the session and closes after a yes, or at once with nothing unsaved", async () => {
    useAppStore.setState({ tabs: [tab("a", "1", "2")] });
    const fake = bridge({ "plugin:dialog|confirm": () => true });
    await requestWindowClose();
    useAppStore.setState({ tabs: [] });
    await requestWindowClose();
    expect(fake.calls.map((c) => c.cmd)).toEqual([
      "plugin:dialog|confirm",
      "plugin:window|close",
      "plugin:window|close",
    ]);
    expect(saveCurrentSession).toHaveBeenCalledTimes(2);
  });

  it("closes even when saving the session fails", async () => {
    saveCurrentSession.mockImplementation(() => {
      throw new Error("QuotaExceededError");
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const fake = bridge();
    await requestWindowClose();
    expect(fake.calls.map((c) => c.cmd)).toEqual(["plugin:window|close"]);
  });

  it("asks only once while a question is open", async () => {
    useAppStore.setState({ tabs: [tab("a", "1", "2")] });
    let answer: (v: boolean) => void = () => {};
    const fake = bridge({ "plugin:dialog|confirm": () => new Promise((r) => (answer = r)) });
    const first = requestWindowClose();
    await requestWindowClose();
    answer(true);
    await first;
    expect(fake.calls.map((c) => c.cmd)).toEqual(["plugin:dialog|confirm", "plugin:window|close"]);
  });

  it("asks on a system close too, and answers the page's own close handed back once", async () => {
    useAppStore.setState({ tabs: [tab("a", "1", "2")] });
    const fake = bridge({ "plugin:dialog|confirm": () => true });
    vi.setSystemTime(Date.now() + 60_000);
    onSystemCloseRequest();
    await act(async () => {});
    expect(fake.calls.map((c) => c.cmd)).toEqual(["plugin:dialog|confirm", "plugin:window|close"]);
    onSystemCloseRequest();
    onSystemCloseRequest();
    await act(async () => {});
    expect(fake.calls.map((c) => c.cmd)).toEqual([
      "plugin:dialog|confirm",
      "plugin:window|close",
      "plugin:window|close",
    ]);
    vi.advanceTimersByTime(5000);
    onSystemCloseRequest();
    await act(async () => {});
    expect(fake.calls.filter((c) => c.cmd === "plugin:dialog|confirm")).toHaveLength(2);
  });

  it("removes a further window's own workspace entry when it closes, never main's", async () => {
    bridge();
    localStorage.setItem("tavin-storage", "{}");
    localStorage.setItem("tavin-storage-tavin-7", "{}");
    await requestWindowClose();
    expect(localStorage.getItem("tavin-storage")).toBe("{}");
    windowLabel.current = "tavin-7";
    await requestWindowClose();
    expect(localStorage.getItem("tavin-storage-tavin-7")).toBeNull();
    expect(localStorage.getItem("tavin-storage")).toBe("{}");
  });
});
