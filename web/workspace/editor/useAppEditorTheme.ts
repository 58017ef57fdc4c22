// Keeps the editor theme "tavin-app" in step with the effective theme and dark mode.
import { useCallback, useEffect } from "react";
import { MONACO_THEME_NAME, registerMonacoTheme, themeRegistry } from "@/shell/theme";
import { useDarkMode } from "@/shell/theme/useDarkMode";
import { useEffectiveTheme } from "@/shell/theme/useEffectiveTheme";
import type { Monaco } from "./monacoBundle";

/**
 * Defines the theme now and again whenever the colours or the mode change; the returned function
 * defines it for a `beforeMount`, so the editor never shows another theme first.
 */
export function useAppEditorTheme(monaco: Monaco): () => void {
  const dark = useDarkMode();
  const theme = useEffectiveTheme();
  // An unknown bundle leaves no effective theme; the first bundle of the mode stands in.
  const colors = theme?.uiColors ?? themeRegistry.getByMode(dark ? "dark" : "light")[0]?.uiTheme;

  const define = useCallback(() => {
    if (colors) registerMonacoTheme(monaco, colors, dark);
  }, [monaco, colors, dark]);

  useEffect(() => {
    define();
    monaco.editor.setTheme(MONACO_THEME_NAME);
  }, [monaco, define]);

  return define;
}
