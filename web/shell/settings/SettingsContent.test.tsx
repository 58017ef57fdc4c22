import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { defaultSettings, useSettingsStore } from "@/shell/stores/settingsStore";
import { SettingsContent } from "./SettingsContent";
import { sliderLabel } from "./sliderLabel";
import { t } from "@/locales/i18n";

function bridge(extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    "plugin:app|version": () => "1.0.2",
    "plugin:aptabase|track_event": () => null,
    ...extra,
  });
}

const tracked = (fake: ReturnType<typeof bridge>) =>
  fake.calls.filter((c) => c.cmd === "plugin:aptabase|track_event").map((c) => c.args);

async function flush() {
  await act(async () => {
    await new Promise((r) => setTimeout(r, 0));
  });
}

beforeEach(() => {
  useSettingsStore.setState({ ...defaultSettings, onboardingCompleted: true });
});

afterEach(() => {
  cleanup();
  removeFakeBridge();
});

describe("SettingsContent", () => {
  it("shows the version and reports only the seven tracked settings", async () => {
    const fake = bridge();
    render(<SettingsContent />);
    await flush();
    expect(screen.getByText("v1.0.2")).toBeTruthy();
    fireEvent.click(screen.getByRole("tab", { name: "Editor" }));
    fireEvent.click(screen.getByRole("switch", { name: "Line numbers" }));
    fireEvent.click(screen.getByRole("switch", { name: "Minimap" }));
    fireEvent.click(screen.getByRole("tab", { name: "Navigation" }));
    fireEvent.change(screen.getByLabelText("Save automatically"), {
      target: { value: "afterDelay" },
    });
    await flush();
    const s = useSettingsStore.getState();
    expect([s.editorLineNumbers, s.editorMinimap, s.autoSave]).toEqual([false, true, "afterDelay"]);
    expect(tracked(fake)).toEqual([
      { name: "setting_changed", props: { key: "editorLineNumbers", value: "false" } },
      { name: "setting_changed", props: { key: "autoSave", value: "afterDelay" } },
    ]);
    expect(screen.getByText("Save after 5s of inactivity")).toBeTruthy();
  });

  it("sends nothing while telemetry is off", async () => {
    useSettingsStore.setState({ telemetryEnabled: false });
    const fake = bridge();
    render(<SettingsContent />);
    fireEvent.click(screen.getByRole("tab", { name: "Editor" }));
    fireEvent.click(screen.getByRole("switch", { name: "Word wrap" }));
    await flush();
    expect(tracked(fake)).toEqual([]);
  });

  it("labels sliders with their value, and the two with placeholders by their text", () => {
    expect(sliderLabel(t, "settings.fontSize", 18, "px")).toBe("Font size: 18px");
    expect(sliderLabel(t, "settings.lineHeight", 1.6, "")).toBe("Line height: 1.6");
    expect(sliderLabel(t, "settings.tocUpTo", 3, "")).toBe("Table of contents: up to H3");
    expect(sliderLabel(t, "settings.nav.autoSaveDelayLabel", 12000, "")).toBe(
      "Save after 12s of inactivity",
    );
  });

  it("opens a stored font that matches no option as custom text, ignores blank typing", async () => {
    useSettingsStore.setState({ fontFamilyUI: "'Comic Neue', cursive" });
    bridge();
    render(<SettingsContent />);
    fireEvent.click(screen.getByRole("tab", { name: "Typography" }));
    const field = screen.getByLabelText("Interface font (Custom font)") as HTMLInputElement;
    expect(field.value).toBe("'Comic Neue', cursive");
    fireEvent.change(field, { target: { value: "   " } });
    expect(useSettingsStore.getState().fontFamilyUI).toBe("'Comic Neue', cursive");
    fireEvent.change(field, { target: { value: "Lato, serif" } });
    expect(useSettingsStore.getState().fontFamilyUI).toBe("Lato, serif");
  });

  it("shows up to date until the next click, and no text after a found release", async () => {
    let reply: unknown = null;
    bridge({ check_for_updates: () => reply });
    render(<SettingsContent />);
    fireEvent.click(screen.getByText("Check for updates"));
    await flush();
    expect(screen.getByText("You're up to date")).toBeTruthy();
    reply = {
      version: "9.0.0",
      releaseDate: "",
      minVersion: "",
      windows: { exe: "", msi: "" },
      macos: { dmg: "", tarball: "" },
      linux: { appimage: "", deb: "", rpm: "" },
    };
    fireEvent.click(screen.getByText("Check for updates"));
    await flush();
    expect(screen.queryByText("You're up to date")).toBeNull();
    expect(screen.queryByText("Could not check for updates")).toBeNull();
  });

  it("exports the record with two-space indentation and shows a failed import", async () => {
    const written: Record<string, unknown>[] = [];
    bridge({
      "plugin:dialog|save": () => "/tmp/tavin-settings.json",
      "plugin:fs|write_text_file": (args) => void written.push(args),
      "plugin:dialog|open": () => "/tmp/broken.json",
      "plugin:fs|read_text_file": () => "{ not json",
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<SettingsContent />);
    const menu = () => screen.getByRole("button", { name: "Settings" });
    fireEvent.click(menu());
    fireEvent.click(screen.getByRole("menuitem", { name: "Export settings" }));
    expect(screen.queryByRole("menu")).toBeNull();
    await flush();
    expect(written).toHaveLength(1);
    const contents = written[0].contents as string;
    expect(contents.startsWith('{\n  "themeMode": "dark",')).toBe(true);
    expect(JSON.parse(contents)).toMatchObject({ fontSize: 16, onboardingCompleted: true });

    fireEvent.click(menu());
    fireEvent.click(screen.getByRole("menuitem", { name: "Import settings" }));
    await flush();
    expect(screen.getByRole("alert").textContent).toMatch(/^Could not import the settings: /);
  });

  it("resets at once from the menu, and a press outside closes the menu", () => {
    useSettingsStore.setState({ fontSize: 22 });
    bridge();
    render(<SettingsContent />);
    fireEvent.click(screen.getByRole("button", { name: "Settings" }));
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Settings" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Reset to defaults" }));
    expect(useSettingsStore.getState().fontSize).toBe(16);
  });
});

describe("theme choices and the customisation form", () => {
  it("choosing a light bundle clears a dark customisation and reports the theme", async () => {
    useSettingsStore.setState({ customizations: { bundleId: "vscode-dark", customCss: "a{}" } });
    const fake = bridge();
    render(<SettingsContent />);
    expect(screen.getByText("Customized")).toBeTruthy();
    const light = screen.getAllByRole("button", { name: /GitHub Light/ })[0];
    fireEvent.click(light);
    await flush();
    expect(useSettingsStore.getState().selectedThemeLight).toBe("github-light");
    expect(useSettingsStore.getState().customizations).toBeNull();
    expect(tracked(fake)).toEqual([
      { name: "theme_changed", props: { mode: "light", theme: "github-light" } },
    ]);
  });

  it("saving without a change, or with blank CSS, clears the customisation", () => {
    useSettingsStore.setState({
      customizations: { bundleId: "vscode-dark", codeTheme: "monokai" },
    });
    bridge();
    render(<SettingsContent />);
    fireEvent.click(screen.getByText("Customize current theme"));
    const dialog = screen.getByRole("dialog");
    const code = within(dialog).getByLabelText("Code highlighting theme") as HTMLSelectElement;
    expect(code.value).toBe("monokai");
    fireEvent.change(code, { target: { value: "one-dark" } });
    fireEvent.change(within(dialog).getByLabelText("Advanced: custom CSS"), {
      target: { value: "   " },
    });
    fireEvent.click(within(dialog).getByText("Save"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(useSettingsStore.getState().customizations).toBeNull();
  });

  it("stores the changed fields and leaves without saving on cancel", () => {
    bridge();
    render(<SettingsContent />);
    fireEvent.click(screen.getByText("Customize current theme"));
    let dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Diagram theme"), {
      target: { value: "forest" },
    });
    fireEvent.click(within(dialog).getByText("Cancel"));
    expect(useSettingsStore.getState().customizations).toBeNull();

    fireEvent.click(screen.getByText("Customize current theme"));
    dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Diagram theme"), {
      target: { value: "forest" },
    });
    fireEvent.click(within(dialog).getByText("Save"));
    expect(useSettingsStore.getState().customizations).toEqual({
      bundleId: "vscode-dark",
      mermaidTheme: "forest",
    });
  });
});
