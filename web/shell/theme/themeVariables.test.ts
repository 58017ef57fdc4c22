import { themeRegistry } from "./themeRegistry";
import { iconColorsFor } from "./iconColorPresets";
import {
  buildThemeVariables,
  buildTypographyVariables,
  buildUiThemeStyle,
  UI_THEME_KEYS,
} from "./themeVariables";
import { accentText, contrastRatio, luminance, over, textOnAccent } from "./contrast";

const declared = (css: string) =>
  [...css.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map((m) => m.slice(1));

/** HSL hue in degrees, to check a derived tone keeps its colour. */
function hue(colour: string): number {
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
  const max = Math.max(r!, g!, b!);
  const d = max - Math.min(r!, g!, b!);
  if (d === 0) return 0;
  const h = max === r ? (g! - b!) / d : max === g ? (b! - r!) / d + 2 : (r! - g!) / d + 4;
  return (((h * 60) % 360) + 360) % 360;
}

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
      "--theme-accent-text",
    ]);
    expect(vars[0][1]).toBe("#0d1117");
    expect(vars[4][1]).toBe("#388bfd26");
    expect(vars[22][1]).toBe("#f0d599");
    expect(UI_THEME_KEYS).toEqual(Object.keys(bundle.uiTheme));
    // White on this bundle's light blue accent reads at 2.5:1; its own background does not.
    expect(vars.at(-2)![1]).toBe("#0d1117");
    // This accent already reads on every panel, so it stays as it is.
    expect(vars.at(-1)![1]).toBe("#58a6ff");
  });

  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "gives %s a text colour readable on its accent",
    (_id, ui) => {
      expect(contrastRatio(textOnAccent(ui), ui.accentPrimary)).toBeGreaterThanOrEqual(4.5);
    },
  );

  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "gives %s an accent text colour of the accent's hue readable where accent text is drawn",
    (_id, ui) => {
      const text = accentText(ui);
      const grounds = [ui.bgPrimary, ui.bgSecondary, ui.bgTertiary, ui.bgHover];
      grounds.push(over(ui.bgActive, ui.bgPrimary)!, over(ui.bgActive, ui.bgSecondary)!);
      for (const ground of grounds) {
        expect(contrastRatio(text, ground)).toBeGreaterThanOrEqual(4.5);
      }
      // Rounding to whole channels moves the hue by a degree at most.
      expect(Math.abs(hue(text) - hue(ui.accentPrimary))).toBeLessThanOrEqual(2);
      // Only moved as far as needed: an accent that reads is kept.
      if (grounds.every((g) => contrastRatio(ui.accentPrimary, g)! >= 4.5)) {
        expect(text).toBe(ui.accentPrimary);
      }
      // Lighter on dark bundles, darker on light ones.
      const dark = luminance(ui.bgPrimary)! < 0.2;
      expect(luminance(text)! >= luminance(ui.accentPrimary)!).toBe(dark);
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

  it("leaves out of the fonts the names this web view never resolves", () => {
    const css = buildTypographyVariables({
      fontFamilyUI: "Inter, system-ui, -apple-system, sans-serif",
      fontFamilyDocument: "-apple-system",
      fontFamilyMono: "ui-monospace, Menlo, monospace",
      fontSizeUI: 16,
    });
    expect(declared(css)).toEqual([
      ["--font-ui", "Inter, system-ui, sans-serif"],
      ["--font-document", "-apple-system"],
      ["--font-mono", "Menlo, monospace"],
    ]);
  });
});
