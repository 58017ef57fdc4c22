import { StrictMode } from "react";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { WINDOW_MOVED, WINDOW_RESIZED } from "@/framework/window";
import { i18n } from "@/locales/i18n";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { defaultSettings, useSettingsStore } from "@/shell/stores/settingsStore";

const log: string[] = [];
const windowLabel = vi.hoisted(() => ({ current: "main" }));

vi.mock("./workspaceSeam", () => ({
  HomeScreen: () => <div data-testid="home" />,
  MainLayout: () => <div data-testid="workspace" />,
  loadMainLayout: () => Promise.resolve({}),
}));
vi.mock("@/workspace/home/session", () => ({
  restoreSession: vi.fn(async (path: string) => {
    log.push(`restoreSession ${path}`);
  }),
  saveCurrentSession: vi.fn(() => log.push("saveCurrentSession")),
}));

vi.mock("@/shell/stores/windowLabel", () => ({
  MAIN_WINDOW_LABEL: "main",
  getWindowLabel: () => windowLabel.current,
  isMainWindow: () => windowLabel.current === "main",
  windowStorageKey: () =>
    windowLabel.current === "main" ? "tavin-storage" : `tavin-storage-${windowLabel.current}`,
}));

const { AppRoot } = await import("./AppRoot");

const TREE = { name: "proj", path: "/home/u/proj", isDirectory: true, children: [] };

function bridge(extra: Record<string, FakeHandler> = {}) {
  const logged = (cmd: string, reply: FakeHandler = () => null): FakeHandler => {
    return (args) => {
      log.push(cmd);
      return reply(args);
    };
  };
  const handlers: Record<string, FakeHandler> = {
    "plugin:window|show": logged("show"),
    "plugin:window|set_size": logged("set_size"),
    "plugin:window|center": logged("center"),
    "plugin:window|is_maximized": () => false,
    "plugin:event|listen": () => null,
    set_window_bounds: logged("set_window_bounds"),
    get_window_bounds: logged("get_window_bounds", () => ({
      width: 900,
      height: 650,
      x: 10,
      y: 20,
      maximized: false,
    })),
    check_for_updates: logged("check_for_updates"),
    read_directory_tree: logged("read_directory_tree", () => TREE),
    read_directory_tree_filtered: logged("read_directory_tree_filtered", () => TREE),
  };
  for (const [cmd, handler] of Object.entries(extra)) handlers[cmd] = logged(cmd, handler);
  return installFakeBridge(handlers, windowLabel.current);
}

const argsOf = (fake: ReturnType<typeof bridge>, cmd: string) =>
  fake.calls.filter((c) => c.cmd === cmd).map((c) => c.args);

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  log.length = 0;
  windowLabel.current = "main";
  useSettingsStore.setState({
    ...defaultSettings,
    onboardingCompleted: true,
    lastUpdateCheck: new Date().toISOString(),
  });
  useAppStore.getState().reset();
  useProjectsStore.setState({ projects: [] });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
  vi.useRealTimers();
});

describe("AppRoot start-up", () => {
  it("with nothing to load, shows the window before placing it at the defaults", async () => {
    const fake = bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(10);
    expect(log.filter((c) => c === "show" || c === "set_window_bounds")).toEqual([
      "show",
      "set_window_bounds",
    ]);
    expect(argsOf(fake, "set_window_bounds")).toEqual([
      { width: 1200, height: 800, center: true, maximized: false, minWidth: 800, minHeight: 600 },
    ]);
    expect(screen.getByTestId("home")).toBeTruthy();
    expect(screen.getByTestId("titlebar")).toBeTruthy();
  });

  it("reopens the last folder with its filter and session, then shows the window", async () => {
    useSettingsStore.setState({
      windowBounds: { width: 1000, height: 700, x: 5, y: 5, maximized: true },
    });
    useProjectsStore.setState({
      projects: [
        {
          id: "/home/u/proj",
          path: "/home/u/proj",
          name: "proj",
          lastOpenedAt: 42,
          isFavorite: false,
          fileTypeFilter: { enabledExtensions: ["md"], scannedAt: 1 },
        },
      ],
    });
    useAppStore.setState({ selectedFolder: "/home/u/proj" });
    const fake = bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(10);
    expect(log.filter((c) => c !== "check_for_updates")).toEqual([
      "read_directory_tree_filtered",
      "set_window_bounds",
      "restoreSession /home/u/proj",
      "show",
    ]);
    expect(argsOf(fake, "read_directory_tree_filtered")).toEqual([
      { path: "/home/u/proj", allowedExtensions: ["md"] },
    ]);
    expect(argsOf(fake, "set_window_bounds")[0]).toMatchObject({
      width: 1000,
      height: 700,
      center: false,
      maximized: true,
    });
    expect(useProjectsStore.getState().projects[0].lastOpenedAt).toBe(42);
    expect(screen.getByTestId("workspace")).toBeTruthy();
  });

  it("adds an unknown folder as a project and reads its whole tree", async () => {
    useAppStore.setState({ selectedFolder: "/home/u/proj/" });
    const fake = bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(10);
    expect(argsOf(fake, "read_directory_tree")).toEqual([{ path: "/home/u/proj/" }]);
    expect(useProjectsStore.getState().projects.map((p) => p.name)).toEqual(["Project"]);
  });

  it.each([
    ["gone", "Directory does not exist", null],
    [
      "too large to show",
      "Failed to build tree: the tree is too large (377 MiB; trees up to 64 MiB are shown)",
      "Failed to build tree: the tree is too large (377 MiB; trees up to 64 MiB are shown)",
    ],
  ])("goes home and still shows the window when the folder is %s", async (_, refusal, error) => {
    useAppStore.setState({ selectedFolder: "/gone" });
    bridge({
      read_directory_tree: () => {
        throw refusal;
      },
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(10);
    expect(useAppStore.getState().selectedFolder).toBeNull();
    expect(log.filter((c) => c === "show")).toEqual(["show"]);
    expect(screen.getByTestId("home")).toBeTruthy();
    expect(useAppStore.getState().error).toBe(error);
  });

  it("saves the bounds 600 ms after the last event, but not while placing the window", async () => {
    let releaseSet: () => void = () => {};
    const fake = bridge({
      set_window_bounds: () => new Promise<null>((r) => (releaseSet = () => r(null))),
    });
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(0);
    fake.emit(WINDOW_RESIZED, {});
    await settle(1000);
    releaseSet();
    await settle(700);
    fake.emit(WINDOW_MOVED, {});
    await settle(700);
    expect(log).not.toContain("get_window_bounds");
    await settle(200);
    fake.emit(WINDOW_RESIZED, {});
    await settle(300);
    fake.emit(WINDOW_MOVED, {});
    await settle(599);
    expect(log).not.toContain("get_window_bounds");
    await settle(1);
    expect(log.filter((c) => c === "get_window_bounds")).toHaveLength(1);
    expect(useSettingsStore.getState().windowBounds).toEqual({
      width: 900,
      height: 650,
      x: 10,
      y: 20,
      maximized: false,
    });
  });

  it("in a further window neither places nor saves the main window's bounds", async () => {
    windowLabel.current = "tavin-1700000000000";
    const fake = bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(1000);
    fake.emit(WINDOW_RESIZED, {});
    await settle(1000);
    expect(log).toContain("show");
    expect(log).not.toContain("set_window_bounds");
    expect(log).not.toContain("get_window_bounds");
  });

  it("checks for updates when due and stores the time, then shows a newer release", async () => {
    useSettingsStore.setState({ lastUpdateCheck: null, dismissedVersion: "1.0.4" });
    bridge({
      check_for_updates: () => ({
        version: "1.0.5",
        releaseDate: "",
        minVersion: "",
        windows: { exe: "", msi: "" },
        macos: { dmg: "", tarball: "" },
        linux: { appimage: "https://x/a.AppImage", deb: "", rpm: "" },
      }),
    });
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(10);
    expect(log.filter((c) => c === "check_for_updates")).toHaveLength(1);
    expect(useSettingsStore.getState().lastUpdateCheck).not.toBeNull();
    expect(screen.getByText("Tavin 1.0.5 is available")).toBeTruthy();
    fireEvent.click(screen.getByText("Later"));
    expect(useSettingsStore.getState().dismissedVersion).toBe("1.0.5");
    expect(screen.queryByText("Tavin 1.0.5 is available")).toBeNull();
  });
});

describe("page-wide effects", () => {
  it("follows the language setting and keeps the web view's own menu away", async () => {
    bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    act(() => useSettingsStore.getState().setLanguage("es"));
    expect(i18n.language).toBe("es");
    act(() => useSettingsStore.setState({ language: "en" }));
    expect(i18n.language).toBe("en");
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    screen.getByTestId("home").dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });
});

describe("onboarding", () => {
  it("sizes and shows the welcome window, then get started places it and opens the app", async () => {
    useSettingsStore.setState({ onboardingCompleted: false });
    const fake = bridge();
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(50);
    expect(log).toEqual(["set_size", "center", "show"]);
    expect(argsOf(fake, "plugin:window|set_size")).toEqual([
      { label: "main", width: 520, height: 520 },
    ]);
    expect(screen.getByTestId("welcome-screen")).toBeTruthy();

    fireEvent.click(screen.getByTestId("get-started"));
    await settle(10);
    expect(useSettingsStore.getState().onboardingCompleted).toBe(true);
    expect(argsOf(fake, "set_window_bounds")[0]).toEqual({
      width: 1200,
      height: 800,
      center: true,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    });
    expect(screen.queryByTestId("welcome-screen")).toBeNull();
    expect(screen.getByTestId("home")).toBeTruthy();
  });

  it("still shows the welcome window when sizing fails", async () => {
    useSettingsStore.setState({ onboardingCompleted: false });
    bridge({
      "plugin:window|set_size": () => {
        throw "no window";
      },
      "plugin:window|center": () => {
        throw "no monitor";
      },
    });
    render(
      <StrictMode>
        <AppRoot />
      </StrictMode>,
    );
    await settle(50);
    expect(log).toEqual(["plugin:window|set_size", "plugin:window|center", "show"]);
  });
});
