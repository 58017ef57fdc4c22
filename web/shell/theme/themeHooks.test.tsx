import { act, render } from "@testing-library/react";
import { useSettingsStore, defaultSettings } from "@/shell/stores/settingsStore";
import { useDarkMode } from "./useDarkMode";
import { applyStoredTheme, useEffectiveTheme } from "./useEffectiveTheme";

// A controllable stand-in for the system colour-scheme query.
function fakeSystemScheme(dark: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    matches: dark,
    addEventListener: (_: string, cb: () => void) => listeners.add(cb),
    removeEventListener: (_: string, cb: () => void) => listeners.delete(cb),
  };
  window.matchMedia = vi.fn(() => query as unknown as MediaQueryList);
  return {
    set(value: boolean) {
      query.matches = value;
      act(() => listeners.forEach((cb) => cb()));
    },
  };
}

const style = (id: string) => document.getElementById(id)?.textContent ?? null;

let seen: { dark: boolean; bundle: string | undefined } = { dark: false, bundle: undefined };
function Probe() {
  const dark = useDarkMode();
  const theme = useEffectiveTheme();
  seen = { dark, bundle: theme?.bundleId };
  return null;
}

beforeEach(() => {
  useSettingsStore.setState({ ...defaultSettings });
  document.head.innerHTML = "";
  document.documentElement.className = "";
});

describe("dark mode", () => {
  it("follows the system scheme live in system mode and keeps the dark class in step", () => {
    const system = fakeSystemScheme(false);
    useSettingsStore.setState({ themeMode: "system" });
    render(<Probe />);
    expect(seen).toEqual({ dark: false, bundle: "vscode-light" });
    expect(document.documentElement.classList.contains("dark")).toBe(false);

    system.set(true);
    expect(seen).toEqual({ dark: true, bundle: "vscode-dark" });
    expect(document.documentElement.classList.contains("dark")).toBe(true);

    act(() => useSettingsStore.setState({ themeMode: "light" }));
    expect(seen.dark).toBe(false);
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    system.set(false);
    act(() => useSettingsStore.setState({ themeMode: "dark" }));
    expect(seen.dark).toBe(true);
  });
});

describe("effective theme hook", () => {
  it("writes the variables and fonts, custom CSS last, and follows changes", () => {
    fakeSystemScheme(false);
    render(<Probe />);
    const vars = style("ui-theme-variables")!;
    expect(vars).toContain("--theme-bg-primary: #1e1e1e;");
    expect(vars).not.toContain("Custom User CSS");
    expect(style("typography-variables")).toContain("font-size: 14px;");

    act(() =>
      useSettingsStore.setState({
        fontSizeUI: 18,
        customizations: {
          bundleId: "vscode-dark",
          customCss: ":root{--theme-bg-tertiary:#252526}",
        },
      }),
    );
    expect(style("typography-variables")).toContain("html {\n  font-size: 18px;\n}");
    expect(style("ui-theme-variables")).toMatch(
      /--theme-icon-text: #a0a0a0;\n {2}--theme-text-on-accent: #ffffff;\n {2}--theme-accent-text: #4fa3dc;\n\}\n\/\* Custom User CSS \*\/\n:root\{--theme-bg-tertiary:#252526\}$/,
    );
    // One element of each id, reused.
    expect(document.head.querySelectorAll("style")).toHaveLength(2);
  });

  it("derives the accent's text colours from the values custom CSS sets, and lets it set them too", () => {
    fakeSystemScheme(false);
    const derived = () => {
      const vars = style("ui-theme-variables")!;
      return [/--theme-accent-text: ([^;]+);/, /--theme-text-on-accent: ([^;]+);/].map(
        (re) => re.exec(vars)?.[1],
      );
    };
    render(<Probe />);
    expect(derived()).toEqual(["#4fa3dc", "#ffffff"]);
    // A red accent, written as a name.
    const red = ":root { --theme-accent-primary: red; }";
    act(() =>
      useSettingsStore.setState({ customizations: { bundleId: "vscode-dark", customCss: red } }),
    );
    const [accentText, onAccent] = derived();
    expect(accentText).toMatch(/^#[0-9a-f]{6}$/);
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(accentText!.slice(i, i + 2), 16));
    expect(r).toBeGreaterThan(g! + 100);
    expect(g).toBe(b);
    // White does not read on red; black does.
    expect(onAccent).toBe("#000000");
    // A change of fonts leaves the colours as they were, unwritten.
    const writes: MutationRecord[] = [];
    const watch = new MutationObserver((m) => writes.push(...m));
    watch.observe(document.getElementById("ui-theme-variables")!, {
      childList: true,
      characterData: true,
      subtree: true,
    });
    act(() => useSettingsStore.setState({ fontSizeUI: 20 }));
    expect(style("typography-variables")).toContain("font-size: 20px;");
    writes.push(...watch.takeRecords());
    watch.disconnect();
    expect(writes).toEqual([]);
    // A derived colour the user sets stays theirs: their CSS comes after.
    const own = `${red} :root { --theme-accent-text: #aa0000; }`;
    act(() =>
      useSettingsStore.setState({ customizations: { bundleId: "vscode-dark", customCss: own } }),
    );
    expect(style("ui-theme-variables")!.endsWith(own)).toBe(true);
  });

  it("writes nothing for an unknown bundle and leaves what was written", () => {
    fakeSystemScheme(false);
    render(<Probe />);
    const before = [style("ui-theme-variables"), style("typography-variables")];
    act(() => useSettingsStore.setState({ selectedThemeDark: "gone", fontSizeUI: 20 }));
    expect(seen.bundle).toBeUndefined();
    expect([style("ui-theme-variables"), style("typography-variables")]).toEqual(before);
  });

  it("sets custom CSS as text, so markup in it adds no element", () => {
    fakeSystemScheme(false);
    useSettingsStore.setState({
      customizations: {
        bundleId: "vscode-dark",
        customCss: "</style><img src=x onerror=alert(1)>",
      },
    });
    render(<Probe />);
    expect(document.querySelector("img")).toBeNull();
    expect(style("ui-theme-variables")).toContain("</style><img");
  });
});

describe("the stored theme before the first render", () => {
  it("writes what the mounted engine writes, in its order, for the engine to leave as it is", () => {
    fakeSystemScheme(true);
    useSettingsStore.setState({
      themeMode: "system",
      fontFamilyUI: "Georgia, serif",
      customizations: { bundleId: "vscode-dark", customCss: ":root { --font-ui: cursive; }" },
    });
    applyStoredTheme();
    const ids = () => [...document.head.querySelectorAll("style")].map((el) => el.id);
    const early = { colours: style("ui-theme-variables"), fonts: style("typography-variables") };
    // The user's CSS comes before the fonts, as the engine places them.
    expect(ids()).toEqual(["ui-theme-variables", "typography-variables"]);
    expect(early.fonts).toContain("--font-ui: Georgia, serif;");

    const fonts = document.getElementById("typography-variables")!;
    const changes = vi.fn();
    new MutationObserver(changes).observe(fonts, { childList: true, characterData: true });
    render(<Probe />);
    expect(ids()).toEqual(["ui-theme-variables", "typography-variables"]);
    expect({ colours: style("ui-theme-variables"), fonts: style("typography-variables") }).toEqual(
      early,
    );
    return Promise.resolve().then(() => expect(changes).not.toHaveBeenCalled());
  });

  it("writes nothing for a bundle it does not know", () => {
    useSettingsStore.setState({ themeMode: "dark", selectedThemeDark: "no-such-bundle" });
    applyStoredTheme();
    expect(document.head.querySelectorAll("style")).toHaveLength(0);
  });
});
