import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { detectLanguage } from "@/locales/languages";

const KEY = "tavin-settings";

async function load(stored?: unknown) {
  vi.resetModules();
  if (stored !== undefined) {
    localStorage.setItem(KEY, typeof stored === "string" ? stored : JSON.stringify(stored));
  }
  const mod = await import("./settingsStore");
  return { ...mod, store: mod.useSettingsStore };
}

function storedRecord(): { state: Record<string, unknown>; version: number } {
  return JSON.parse(localStorage.getItem(KEY) ?? "null");
}

afterEach(() => {
  vi.restoreAllMocks();
  removeFakeBridge();
});

describe("settings store: loading", () => {
  it("starts on the defaults and writes nothing until the first change", async () => {
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["de-AT", "en"]);
    const { store, SETTINGS_KEYS } = await load();
    const s = store.getState();
    expect(s.onboardingCompleted).toBe(false);
    expect(s.themeMode).toBe("dark");
    expect(s.language).toBe("de");
    expect(localStorage.getItem(KEY)).toBeNull();

    s.setFontSize(18);
    const raw = localStorage.getItem(KEY)!;
    expect(raw.startsWith('{"state":{"themeMode":"dark"')).toBe(true);
    const rec = storedRecord();
    expect(rec.version).toBe(21);
    expect(Object.keys(rec.state)).toEqual(SETTINGS_KEYS);
    expect(SETTINGS_KEYS).toHaveLength(52);
    expect(rec.state.fontSize).toBe(18);
  });

  it.each([
    [["pt-BR"], "pt-BR", "pt"],
    [["xx", "ZH-cn"], "xx", "zh"],
    [[], "fr-CA", "fr"],
    [["nl", "sv"], "nl", "en"],
  ])("detects the language of %j / %s as %s", (list, current, expected) => {
    expect(detectLanguage(list, current)).toBe(expected);
  });

  it("fills a v21 record's missing keys without migrating or writing", async () => {
    const text = JSON.stringify({ state: { themeMode: "light", tocVisible: false }, version: 21 });
    const { store } = await load(text);
    const s = store.getState();
    expect(s.themeMode).toBe("light");
    expect(s.tocVisible).toBe(false);
    expect(s.onboardingCompleted).toBe(false);
    expect(s.fontSize).toBe(16);
    expect(localStorage.getItem(KEY)).toBe(text);
  });

  it.each([2, 5, 20])("migrates a version %i record in place and writes it back", async (v) => {
    const { store } = await load({
      state: {
        themeMode: "light",
        iconStylePack: "",
        tabScrollMode: "buttons",
        telemetryEnabled: false,
        editorLineNumbers: false,
        tocVisible: false,
        customizations: { bundleId: "github-dark", iconTheme: { folder: "#111111" } },
        futureKey: 7,
      },
      version: v,
    });
    const s = store.getState();
    expect(s.onboardingCompleted).toBe(true);
    expect(s.telemetryEnabled).toBe(false);
    expect(s.editorLineNumbers).toBe(false);
    expect(s.tocVisible).toBe(false);
    expect(s.iconStylePack).toBe("classic");
    expect(s.tabScrollMode).toBe("arrows");
    expect(s.language).toBe("en");
    expect(s.customizations).toEqual({
      bundleId: "github-dark",
      iconColorOverrides: { folder: "#111111" },
    });
    const rec = storedRecord();
    expect(rec.version).toBe(21);
    expect(rec.state.onboardingCompleted).toBe(true);
    expect(rec.state.futureKey).toBe(7);
  });

  it("maps a version 1 record's themes and keeps its code theme as a customisation", async () => {
    const { store } = await load({
      state: {
        previewThemeLight: "one-light",
        previewThemeDark: "one-dark",
        codeThemeLight: "coy",
        codeThemeDark: "okaidia",
        mermaidTheme: "dark",
        themeMode: "dark",
        fontSize: 18,
        tocVisible: false,
        droppedKey: true,
      },
      version: 1,
    });
    const s = store.getState() as unknown as Record<string, unknown>;
    expect(s.selectedThemeLight).toBe("atom-light");
    expect(s.selectedThemeDark).toBe("atom-dark");
    expect(s.customizations).toEqual({
      bundleId: "atom-dark",
      codeTheme: "okaidia",
      mermaidTheme: "dark",
    });
    expect(s.fontSize).toBe(18);
    expect(s.tocVisible).toBe(false);
    expect(s.language).toBe("en");
    expect(s.onboardingCompleted).toBe(true);
    expect(s.droppedKey).toBeUndefined();
    expect(storedRecord().version).toBe(21);
  });

  it.each([
    [
      "matching code and diagram themes give no customisation; absent mode falls back to system",
      {
        previewThemeLight: "github",
        previewThemeDark: "unknown-theme",
        codeThemeLight: "github",
        mermaidTheme: "default",
      },
      { themeMode: "system", selectedThemeLight: "github-light", selectedThemeDark: "vscode-dark" },
      null,
    ],
    [
      "an absent old diagram theme counts as a difference",
      { previewThemeLight: "monokai", previewThemeDark: "monokai", codeThemeLight: "github" },
      { selectedThemeLight: "github-light", selectedThemeDark: "monokai" },
      { bundleId: "github-light", codeTheme: "github" },
    ],
  ])("legacy migration: %s", async (_name, state, expected, customizations) => {
    const { store } = await load({ state, version: 0 });
    expect(store.getState()).toMatchObject(expected);
    expect(store.getState().customizations).toEqual(customizations);
  });

  it("overlays a legacy record without previewThemeDark on the defaults", async () => {
    const { store } = await load({ state: { fontSize: 20, themeMode: "light" }, version: 1 });
    const s = store.getState();
    expect(s.fontSize).toBe(20);
    expect(s.themeMode).toBe("light");
    expect(s.onboardingCompleted).toBe(false);
    expect(storedRecord().version).toBe(21);
  });

  it("skips stored values that are invalid for their key, action names and prototype keys", async () => {
    const { store } = await load(
      '{"state":{"fontSize":"big","themeMode":"blue","autoSave":"afterDelay",' +
        '"windowBounds":{"width":"wide"},"setFontSize":1,"__proto__":{"polluted":true},' +
        '"language":"xx","lastUpdateCheck":"2024-01-01T00:00:00.000Z"},"version":21}',
    );
    const s = store.getState();
    expect(s.fontSize).toBe(16);
    expect(s.themeMode).toBe("dark");
    expect(s.autoSave).toBe("afterDelay");
    expect(s.windowBounds).toBeNull();
    expect(typeof s.setFontSize).toBe("function");
    expect(Object.getPrototypeOf(s)).toBe(Object.prototype);
    expect((s as unknown as Record<string, unknown>).polluted).toBeUndefined();
    expect(s.lastUpdateCheck).toBe("2024-01-01T00:00:00.000Z");
  });

  it.each([
    ["a side over the largest X window", { width: 40000, height: 800 }, false],
    ["a side of 1e999 (Infinity once parsed)", { width: "1e999" }, false],
    ["a negative side", { height: -600 }, false],
    ["a zero side", { width: 0 }, false],
    ["a place far beyond any screen", { x: -1e9 }, false],
    ["a place left of the first screen", { x: -1920, y: -40 }, true],
    ["a large but real screen", { width: 7680, height: 4320 }, true],
  ])("with %s the stored window bounds are kept: %s", async (_name, change, kept) => {
    const bounds = { width: 1000, height: 700, x: 10, y: 20, maximized: false, ...change };
    // The number goes in as text, the way a damaged record would hold it.
    const text = JSON.stringify({ state: { windowBounds: bounds }, version: 21 }).replace(
      '"1e999"',
      "1e999",
    );
    const { store } = await load(text);
    expect(store.getState().windowBounds).toEqual(kept ? bounds : null);
  });

  it.each([
    ["text that is not JSON", "{not json"],
    ["a state the migration cannot read", JSON.stringify({ state: null, version: 5 })],
  ])("stays on the defaults for %s and leaves it stored", async (_name, text) => {
    const { store, defaultSettings } = await load(text);
    expect(store.getState()).toMatchObject(defaultSettings);
    expect(localStorage.getItem(KEY)).toBe(text);
  });
});

describe("settings store: actions", () => {
  it("clears any customisation when a bundle is chosen, and resets to the load-time defaults", async () => {
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["ja"]);
    const { store } = await load();
    const s = store.getState();
    s.setCustomization({ bundleId: "vscode-dark", customCss: "a{}" });
    s.setSelectedTheme("light", "github-light");
    expect(store.getState().customizations).toBeNull();
    expect(store.getState().selectedThemeLight).toBe("github-light");
    s.setSelectedTheme("anything", "monokai");
    expect(store.getState().selectedThemeDark).toBe("monokai");

    s.setLanguage("ko");
    s.setTelemetryEnabled(false);
    s.resetSettings();
    expect(store.getState().language).toBe("ja");
    expect(store.getState().telemetryEnabled).toBe(true);
    expect(store.getState().selectedThemeDark).toBe("vscode-dark");
  });

  it("switches the localisation layer with the language", async () => {
    const { store } = await load();
    const { i18n } = await import("@/locales/i18n");
    store.getState().setLanguage("fr");
    expect(i18n.language).toBe("fr");
    store.getState().setLanguage("en");
    expect(i18n.language).toBe("en");
  });
});

describe("settings export and import", () => {
  it("exports every data entry, unknown stored keys included, and imports it back unchanged", async () => {
    await load({ state: { fontSize: 20, futureKey: "kept" }, version: 21 });
    const { exportSettings, importSettings, settingsExportText } =
      await import("./settingsTransfer");
    let written = "";
    const fake = installFakeBridge({
      "plugin:dialog|save": () => "/tmp/out.json",
      "plugin:fs|write_text_file": (args) => {
        written = args.contents as string;
      },
      "plugin:dialog|open": () => "/tmp/out.json",
      "plugin:fs|read_text_file": () => written,
    });
    expect(await exportSettings()).toEqual({ status: "done" });
    expect(fake.calls[0].args).toEqual({
      options: {
        title: "Export Tavin settings",
        defaultPath: "tavin-settings.json",
        filters: [{ name: "JSON", extensions: ["json"] }],
      },
    });
    expect(written.endsWith("}")).toBe(true);
    expect(written).toContain('\n  "themeMode": "dark",\n');
    const parsed = JSON.parse(written);
    expect(Object.keys(parsed)).toHaveLength(53);
    expect(parsed.futureKey).toBe("kept");
    expect(parsed.setFontSize).toBeUndefined();

    const before = settingsExportText();
    const result = await importSettings();
    expect(result.status).toBe("done");
    expect(fake.calls.find((c) => c.cmd === "plugin:dialog|open")!.args).toEqual({
      options: {
        title: "Import Tavin settings",
        multiple: false,
        filters: [{ name: "JSON", extensions: ["json"] }],
      },
    });
    expect(settingsExportText()).toBe(before);
    expect(storedRecord().state.fontSize).toBe(20);
  });

  it("ignores unknown keys, action names and __proto__, and skips invalid values", async () => {
    const { store } = await load();
    const { importSettings } = await import("./settingsTransfer");
    installFakeBridge({
      "plugin:dialog|open": () => "/in.json",
      "plugin:fs|read_text_file": () =>
        '{"foo":1,"setFontSize":2,"__proto__":{"x":1},"constructor":3,' +
        '"fontSize":99,"themeMode":"light","tocVisible":false}',
    });
    const result = await importSettings();
    expect(result).toEqual({
      status: "done",
      applied: ["themeMode", "tocVisible"],
      skipped: ["fontSize"],
    });
    const s = store.getState() as unknown as Record<string, unknown>;
    expect(s.foo).toBeUndefined();
    expect(typeof s.setFontSize).toBe("function");
    expect(s.fontSize).toBe(16);
    expect(s.themeMode).toBe("light");
    expect(Object.getPrototypeOf(s)).toBe(Object.prototype);
    expect(Object.keys(storedRecord().state)).not.toContain("foo");
  });

  it("reports cancelled dialogs and failures, and sets nothing on a failed import", async () => {
    const { store } = await load();
    const { exportSettings, importSettings } = await import("./settingsTransfer");
    vi.spyOn(console, "error").mockImplementation(() => {});
    installFakeBridge({
      "plugin:dialog|save": () => null,
      "plugin:dialog|open": () => null,
    });
    expect(await exportSettings()).toEqual({ status: "cancelled" });
    expect(await importSettings()).toEqual({ status: "cancelled" });

    installFakeBridge({
      "plugin:dialog|save": () => "/ro/out.json",
      "plugin:fs|write_text_file": () => {
        throw "Permission denied";
      },
      "plugin:dialog|open": () => "/in.json",
      "plugin:fs|read_text_file": () => '{"fontSize": 20, ',
    });
    expect(await exportSettings()).toEqual({ status: "failed", error: "Permission denied" });
    const result = await importSettings();
    expect(result.status).toBe("failed");
    expect(store.getState().fontSize).toBe(16);
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});
