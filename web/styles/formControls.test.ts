// Form controls draw their text in --theme-text-primary on --theme-bg-primary (app.css); the
// text must stay readable on every bundle, and on the surfaces the controls sit on.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { themeRegistry } from "@/shell/theme";

function luminance(hex: string): number {
  const [r, g, b] = [1, 3, 5].map((i) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
}

function contrast(a: string, b: string): number {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi! + 0.05) / (lo! + 0.05);
}

describe("form controls", () => {
  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "%s: the control's text on its field reaches 4.5:1",
    (_id, ui) => {
      expect(contrast(ui.textPrimary, ui.bgPrimary)).toBeGreaterThanOrEqual(4.5);
    },
  );
});

describe("disabled menu items", () => {
  const css = readFileSync(resolve(__dirname, "app.css"), "utf8");
  const rule = /\.context-menu-item-disabled \{([^}]*)\}/.exec(css)?.[1] ?? "";
  const opacity = Number(/opacity:\s*([\d.]+)/.exec(rule)?.[1] ?? "1");

  /** The muted text as drawn: faded by the rule's opacity over the menu's background. */
  function drawn(fg: string, bg: string): string {
    const at = (hex: string, i: number) => parseInt(hex.slice(1 + 2 * i, 3 + 2 * i), 16);
    const mixed = [0, 1, 2].map((i) => Math.round(at(fg, i) * opacity + at(bg, i) * (1 - opacity)));
    return `#${mixed.map((c) => c.toString(16).padStart(2, "0")).join("")}`;
  }

  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "%s: a disabled item still reads, and is plainly fainter than an enabled one",
    (_id, ui) => {
      const disabled = contrast(drawn(ui.textMuted, ui.bgPrimary), ui.bgPrimary);
      expect(disabled).toBeGreaterThanOrEqual(2);
      expect(disabled).toBeLessThanOrEqual((contrast(ui.textPrimary, ui.bgPrimary) * 2) / 3);
    },
  );
});
