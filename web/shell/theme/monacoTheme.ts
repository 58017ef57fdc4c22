// The code editor's theme, built from the same UI colours as the page. The editor library is
// passed in, so nothing here pulls it into the main script.
import type { editor } from "monaco-editor";
import type { UiTheme } from "./themeRegistry";

export const MONACO_THEME_NAME = "tavin-app";

export interface MonacoThemeHost {
  editor: { defineTheme(themeName: string, themeData: editor.IStandaloneThemeData): void };
}

export function getMonacoThemeName(): string {
  return MONACO_THEME_NAME;
}

export function buildMonacoTheme(colors: UiTheme, dark: boolean): editor.IStandaloneThemeData {
  return {
    base: dark ? "vs-dark" : "vs",
    inherit: true,
    rules: [],
    colors: {
      "editor.background": colors.bgPrimary,
      "editor.foreground": colors.textPrimary,
      "editorCursor.foreground": colors.accentPrimary,
      "editor.selectionBackground": colors.bgActive,
      "editor.inactiveSelectionBackground": colors.bgTertiary,
      "editorLineNumber.foreground": colors.textMuted,
      "editorLineNumber.activeForeground": colors.textSecondary,
      "editorIndentGuide.background": colors.borderSecondary,
      "editorIndentGuide.activeBackground": colors.borderPrimary,
      "scrollbarSlider.background": colors.scrollbarThumb,
      "scrollbarSlider.hoverBackground": colors.scrollbarThumbHover,
      "scrollbarSlider.activeBackground": colors.scrollbarThumbHover,
    },
  };
}

export function registerMonacoTheme(monaco: MonacoThemeHost, colors: UiTheme, dark: boolean): void {
  monaco.editor.defineTheme(MONACO_THEME_NAME, buildMonacoTheme(colors, dark));
}
