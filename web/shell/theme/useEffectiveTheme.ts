// The effective theme of the current mode. While mounted, it writes the colour and font
// variables into the head whenever they change.
import { useLayoutEffect, useMemo } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { appliedUiColours } from "./appliedColours";
import { resolveEffectiveTheme, type EffectiveTheme } from "./effectiveTheme";
import { useDarkMode } from "./useDarkMode";
import {
  buildThemeVariables,
  buildTypographyVariables,
  buildUiThemeStyle,
  type TypographySettings,
} from "./themeVariables";
import { TYPOGRAPHY_STYLE_ID, UI_THEME_STYLE_ID, writeStyleElement } from "./styleElements";

/** Writes both variable elements; with no theme (unknown bundle) it writes nothing. */
export function applyThemeVariables(
  theme: EffectiveTheme | null,
  typography: TypographySettings,
): void {
  if (!theme) return;
  const { uiColors, iconColors, customCss } = theme;
  writeStyleElement(
    UI_THEME_STYLE_ID,
    buildUiThemeStyle(buildThemeVariables(uiColors, iconColors), customCss),
  );
  // The user's CSS may change the colours the derived ones come from: derived again from the
  // values now in effect. The user's CSS still comes last, so it can set the derived ones too.
  if (customCss) {
    const applied = appliedUiColours(uiColors);
    writeStyleElement(
      UI_THEME_STYLE_ID,
      buildUiThemeStyle(buildThemeVariables(uiColors, iconColors, applied), customCss),
    );
  }
  writeStyleElement(TYPOGRAPHY_STYLE_ID, buildTypographyVariables(typography));
}

export function useEffectiveTheme(): EffectiveTheme | null {
  const dark = useDarkMode();
  const s = useSettingsStore(
    useShallow((st) => ({
      selectedThemeLight: st.selectedThemeLight,
      selectedThemeDark: st.selectedThemeDark,
      customizations: st.customizations,
      fontFamilyUI: st.fontFamilyUI,
      fontFamilyDocument: st.fontFamilyDocument,
      fontFamilyMono: st.fontFamilyMono,
      fontSizeUI: st.fontSizeUI,
    })),
  );
  const theme = useMemo(
    () =>
      resolveEffectiveTheme(
        {
          selectedThemeLight: s.selectedThemeLight,
          selectedThemeDark: s.selectedThemeDark,
          customizations: s.customizations,
        },
        dark,
      ),
    [s.selectedThemeLight, s.selectedThemeDark, s.customizations, dark],
  );
  useLayoutEffect(
    () =>
      applyThemeVariables(theme, {
        fontFamilyUI: s.fontFamilyUI,
        fontFamilyDocument: s.fontFamilyDocument,
        fontFamilyMono: s.fontFamilyMono,
        fontSizeUI: s.fontSizeUI,
      }),
    [theme, s.fontFamilyUI, s.fontFamilyDocument, s.fontFamilyMono, s.fontSizeUI],
  );
  return theme;
}
