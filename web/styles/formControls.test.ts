// Form controls draw their text in --theme-text-primary on --theme-bg-primary (app.css); the
// text must stay readable on every bundle, and on the surfaces the controls sit on.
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
