// Resolving the active bundle and the user's customisation of it into one theme.
import {
  themeRegistry,
  type ThemeBundle,
  type ThemeCustomizations,
  type UiTheme,
} from "./themeRegistry";
import { iconColorsFor, type IconColors } from "./iconColorPresets";

export interface EffectiveTheme {
  bundleId: string;
  documentTheme: string;
  codeTheme: string;
  mermaidTheme: string;
  iconColorTheme: string;
  uiColors: UiTheme;
  iconColors: IconColors;
  customCss?: string;
}

export interface ThemeSelection {
  selectedThemeLight: string;
  selectedThemeDark: string;
  customizations: ThemeCustomizations | null;
}

/** A text field of a customisation counts only when it is a non-empty string. */
function textField(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

export function activeBundle(selection: ThemeSelection, dark: boolean): ThemeBundle | undefined {
  return themeRegistry.getById(dark ? selection.selectedThemeDark : selection.selectedThemeLight);
}

/**
 * The theme for the current mode, or null when the chosen bundle is unknown. A customisation
 * counts only for the bundle it was made for, and never changes the UI colours.
 */
export function resolveEffectiveTheme(
  selection: ThemeSelection,
  dark: boolean,
): EffectiveTheme | null {
  const bundle = activeBundle(selection, dark);
  if (!bundle) return null;
  const c = selection.customizations;
  const custom = c && c.bundleId === bundle.id ? c : undefined;
  const iconColorTheme = textField(custom?.iconColorTheme) ?? bundle.iconColorTheme;
  const theme: EffectiveTheme = {
    bundleId: bundle.id,
    documentTheme: textField(custom?.documentTheme) ?? bundle.documentTheme,
    codeTheme: textField(custom?.codeTheme) ?? bundle.codeTheme,
    mermaidTheme: textField(custom?.mermaidTheme) ?? bundle.mermaidTheme,
    iconColorTheme,
    uiColors: bundle.uiTheme,
    iconColors: iconColorsFor(iconColorTheme, custom?.iconColorOverrides),
  };
  const customCss = textField(custom?.customCss);
  if (customCss !== undefined) theme.customCss = customCss;
  return theme;
}
