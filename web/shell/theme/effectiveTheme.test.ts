import { resolveEffectiveTheme, type ThemeSelection } from "./effectiveTheme";
import { iconColorPresetOptions, iconColorPresets, iconColorsFor } from "./iconColorPresets";
import { themeRegistry, type ThemeCustomizations } from "./themeRegistry";

const select = (customizations: ThemeCustomizations | null = null): ThemeSelection => ({
  selectedThemeLight: "github-light",
  selectedThemeDark: "dracula",
  customizations,
});

describe("effective theme", () => {
  it("takes the bundle of the current mode as it is", () => {
    const dracula = themeRegistry.getById("dracula")!;
    expect(resolveEffectiveTheme(select(), true)).toEqual({
      bundleId: "dracula",
      documentTheme: "atom-dark",
      codeTheme: "darcula",
      mermaidTheme: "dark",
      iconColorTheme: "dracula",
      uiColors: dracula.uiTheme,
      iconColors: iconColorsFor("dracula"),
    });
    expect(resolveEffectiveTheme(select(), false)?.bundleId).toBe("github-light");
  });

  it("is nothing for an unknown bundle", () => {
    expect(resolveEffectiveTheme({ ...select(), selectedThemeDark: "gone" }, true)).toBeNull();
  });

  it("applies a customisation only to its own bundle", () => {
    const custom: ThemeCustomizations = {
      bundleId: "dracula",
      documentTheme: "newsprint",
      codeTheme: "",
      mermaidTheme: "forest",
      iconColorTheme: "nord",
      iconColorOverrides: { folder: "#123456", unknown: "#000000", code: "" },
      customCss: ":root { --theme-accent-primary: red; }",
    };
    const dark = resolveEffectiveTheme(select(custom), true)!;
    expect(dark.documentTheme).toBe("newsprint");
    expect(dark.codeTheme).toBe("darcula"); // empty counts as unset
    expect(dark.mermaidTheme).toBe("forest");
    expect(dark.iconColorTheme).toBe("nord");
    expect(dark.iconColors).toEqual({ ...iconColorsFor("nord"), folder: "#123456" });
    expect(dark.uiColors).toBe(themeRegistry.getById("dracula")!.uiTheme);
    expect(dark.customCss).toBe(custom.customCss);

    // Light mode shows the light bundle untouched; back in dark mode the customisation is back.
    const light = resolveEffectiveTheme(select(custom), false)!;
    expect(light).toEqual(resolveEffectiveTheme(select(), false));
    expect("customCss" in light).toBe(false);
  });

  it("keeps the bundle's sheets and colours for a customisation of custom CSS only", () => {
    const theme = resolveEffectiveTheme(select({ bundleId: "dracula", customCss: "x{}" }), true)!;
    expect(theme).toEqual({ ...resolveEffectiveTheme(select(), true), customCss: "x{}" });
  });

  it("overrides icon colours on the bundle's preset when no preset is chosen", () => {
    const theme = resolveEffectiveTheme(
      select({ bundleId: "dracula", iconColorOverrides: { text: "#abcdef" } }),
      true,
    )!;
    expect(theme.iconColorTheme).toBe("dracula");
    expect(theme.iconColors).toEqual({ ...iconColorsFor("dracula"), text: "#abcdef" });
  });
});

describe("icon colour presets", () => {
  it("has the 15 presets; an unknown id gives the first one's colours", () => {
    expect(iconColorPresets.map((p) => p.id)).toEqual(iconColorPresetOptions.map((o) => o.value));
    expect(iconColorPresets).toHaveLength(15);
    expect(iconColorsFor("nope")).toEqual(iconColorPresets[0].colors);
    expect(iconColorsFor("nope").folder).toBe("#e3b341");
    expect(iconColorsFor("rose-pine").data).toBe("#c4a7e7");
    // Every bundle names a preset that exists.
    for (const b of themeRegistry.bundles) {
      expect(iconColorPresets.some((p) => p.id === b.iconColorTheme)).toBe(true);
    }
  });
});
