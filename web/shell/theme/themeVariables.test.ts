import { themeRegistry } from "./themeRegistry";
import { iconColorsFor } from "./iconColorPresets";
import {
  buildThemeVariables,
  buildTypographyVariables,
  buildUiThemeStyle,
  UI_THEME_KEYS,
} from "./themeVariables";
import { contrastRatio, textOnAccent } from "./contrast";

const declared = (css: string) =>
  [...css.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map((m) => m.slice(1));

describe("theme variables", () => {
  it("declares the 21 UI colours in bundle order, the nine icon colours, then the derived one", () => {
    const bundle = themeRegistry.getById("github-dark")!;
    // A colour record in another key order must still come out in the fixed order.
    const shuffled = Object.fromEntries(
      Object.entries(bundle.uiTheme).reverse(),
    ) as typeof bundle.uiTheme;
    const css = buildThemeVariables(shuffled, iconColorsFor("nord"));
    expect(css.startsWith(":root {\n")).toBe(true);
    expect(css.endsWith("\n}")).toBe(true);
    const vars = declared(css);
    expect(vars.map(([name]) => name)).toEqual([
      "--theme-bg-primary",
      "--theme-bg-secondary",
      "--theme-bg-tertiary",
      "--theme-bg-hover",
      "--theme-bg-active",
      "--theme-text-primary",
      "--theme-text-secondary",
      "--theme-text-muted",
      "--theme-text-inverse",
      "--theme-border-primary",
      "--theme-border-secondary",
      "--theme-accent-primary",
      "--theme-accent-primary-hover",
      "--theme-accent-secondary",
      "--theme-success",
      "--theme-warning",
      "--theme-error",
      "--theme-info",
      "--theme-scrollbar-track",
      "--theme-scrollbar-thumb",
      "--theme-scrollbar-thumb-hover",
      "--theme-icon-folder",
      "--theme-icon-folder-open",
      "--theme-icon-chevron",
      "--theme-icon-markdown",
      "--theme-icon-code",
      "--theme-icon-config",
      "--theme-icon-data",
      "--theme-icon-image",
      "--theme-icon-text",
      "--theme-text-on-accent",
    ]);
    expect(vars[0][1]).toBe("#0d1117");
    expect(vars[4][1]).toBe("#388bfd26");
    expect(vars[22][1]).toBe("#f0d599");
    expect(UI_THEME_KEYS).toEqual(Object.keys(bundle.uiTheme));
    // White on this bundle's light blue accent reads at 2.5:1; its own background does not.
    expect(vars.at(-1)![1]).toBe("#0d1117");
  });

  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "gives %s a text colour readable on its accent",
    (_id, ui) => {
      expect(contrastRatio(textOnAccent(ui), ui.accentPrimary)).toBeGreaterThanOrEqual(4.5);
    },
  );

  it("appends custom CSS after a comment only when there is some", () => {
    expect(buildUiThemeStyle(":root {}", undefined)).toBe(":root {}");
    expect(buildUiThemeStyle(":root {}", "")).toBe(":root {}");
    expect(buildUiThemeStyle(":root {}", "a{color:red}")).toBe(
      ":root {}\n/* Custom User CSS */\na{color:red}",
    );
  });

  it("writes the fonts and the root font size", () => {
    const css = buildTypographyVariables({
      fontFamilyUI: "Inter, sans-serif",
      fontFamilyDocument: "Georgia, serif",
      fontFamilyMono: "monospace",
      fontSizeUI: 18,
    });
    expect(declared(css)).toEqual([
      ["--font-ui", "Inter, sans-serif"],
      ["--font-document", "Georgia, serif"],
      ["--font-mono", "monospace"],
    ]);
    expect(css).toMatch(/html \{\s*font-size: 18px;\s*\}$/);
  });
});
