import { getMonacoThemeName, registerMonacoTheme } from "./monacoTheme";
import { themeRegistry } from "./themeRegistry";

describe("editor theme", () => {
  it("defines tavin-app from the UI colours on the base of the mode", () => {
    const defineTheme = vi.fn();
    const ui = themeRegistry.getById("nord-dark")!.uiTheme;
    registerMonacoTheme({ editor: { defineTheme } }, ui, true);
    registerMonacoTheme({ editor: { defineTheme } }, ui, false);
    expect(getMonacoThemeName()).toBe("tavin-app");
    const [name, dark] = defineTheme.mock.calls[0];
    expect(name).toBe("tavin-app");
    expect(dark).toEqual({
      base: "vs-dark",
      inherit: true,
      rules: [],
      colors: {
        "editor.background": ui.bgPrimary,
        "editor.foreground": ui.textPrimary,
        "editorCursor.foreground": ui.accentPrimary,
        "editor.selectionBackground": ui.bgActive,
        "editor.inactiveSelectionBackground": ui.bgTertiary,
        "editorLineNumber.foreground": ui.textMuted,
        "editorLineNumber.activeForeground": ui.textSecondary,
        "editorIndentGuide.background": ui.borderSecondary,
        "editorIndentGuide.activeBackground": ui.borderPrimary,
        "scrollbarSlider.background": ui.scrollbarThumb,
        "scrollbarSlider.hoverBackground": ui.scrollbarThumbHover,
        "scrollbarSlider.activeBackground": ui.scrollbarThumbHover,
      },
    });
    expect(defineTheme.mock.calls[1][1].base).toBe("vs");
  });
});
