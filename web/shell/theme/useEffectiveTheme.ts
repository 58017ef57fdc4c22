// The effective theme of the current mode. While mounted, it writes the colour and font
// variables into the head whenever they change.
import { useLayoutEffect, useMemo } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { appliedUiColours } from "./appliedColours";
import { resolveEffectiveTheme, type EffectiveTheme } from "./effectiveTheme";
import { isDarkMode, systemPrefersDark, useDarkMode } from "./useDarkMode";
import {
  buildThemeVariables,
  buildTypographyVariables,
  buildUiThemeStyle,
  type TypographySettings,
} from "./themeVariables";
import type { UiTheme } from "./themeRegistry";
import { TYPOGRAPHY_STYLE_ID, UI_THEME_STYLE_ID, writeStyleElement } from "./styleElements";

/** Writes the colour variables, the user's CSS last; with no theme (unknown bundle), nothing. */
export function applyThemeColours(theme: EffectiveTheme | null): void {
  if (!theme) return;
  const { uiColors, iconColors, customCss } = theme;
  const style = (derivedFrom?: UiTheme) =>
    buildUiThemeStyle(buildThemeVariables(uiColors, iconColors, derivedFrom), customCss);
  writeStyleElement(UI_THEME_STYLE_ID, style());
  // The user's CSS may change the colours the derived ones come from: derived again from the
  // values in effect once it applies. The user's CSS still comes last, so it can set the derived
  // ones too.
  if (customCss) writeStyleElement(UI_THEME_STYLE_ID, style(appliedUiColours(uiColors)));
}

/** Writes the font variables and the root font size; with no theme (unknown bundle), nothing. */
export function applyTypography(
  theme: EffectiveTheme | null,
  fonts: Omit<TypographySettings, "customCss">,
): void {
  if (!theme) return;
  writeStyleElement(
    TYPOGRAPHY_STYLE_ID,
    buildTypographyVariables({
      fontFamilyUI: fonts.fontFamilyUI,
      fontFamilyDocument: fonts.fontFamilyDocument,
      fontFamilyMono: fonts.fontFamilyMono,
      fontSizeUI: fonts.fontSizeUI,
      customCss: theme.customCss,
    }),
  );
}

/**
 * The stored settings' colours and fonts, written before the first render, in the engine's
 * order: the first styles worked out are then in the user's fonts, not in the base sheet's
 * stand-ins, whose families may be missing here and were each looked up in vain. Once mounted,
 * the engine finds the same text in place.
 */
export function applyStoredTheme(): void {
  const s = useSettingsStore.getState();
  const theme = resolveEffectiveTheme(s, isDarkMode(s.themeMode, systemPrefersDark()));
  applyThemeColours(theme);
  applyTypography(theme, s);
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
  // The colours only when the theme changes: writing them measures the user's CSS, which a
  // change of fonts leaves as it was.
  useLayoutEffect(() => applyThemeColours(theme), [theme]);
  useLayoutEffect(() => {
    applyTypography(theme, {
      fontFamilyUI: s.fontFamilyUI,
      fontFamilyDocument: s.fontFamilyDocument,
      fontFamilyMono: s.fontFamilyMono,
      fontSizeUI: s.fontSizeUI,
    });
  }, [theme, s.fontFamilyUI, s.fontFamilyDocument, s.fontFamilyMono, s.fontSizeUI]);
  return theme;
}
