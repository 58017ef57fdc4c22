// The CSS text the engine writes on the root: the bundle's colours, the icon colours and the
// fonts. Every component styles itself through these variables.
import { accentText, textOnAccent } from "./contrast";
import { resolvableFontList } from "./fontStack";
import type { UiTheme } from "./themeRegistry";
import { ICON_COLOR_KEYS, type IconColors } from "./iconColorPresets";

/** The bundle colours in their fixed order; the variables are always written in this order. */
export const UI_THEME_KEYS = [
  "bgPrimary",
  "bgSecondary",
  "bgTertiary",
  "bgHover",
  "bgActive",
  "textPrimary",
  "textSecondary",
  "textMuted",
  "textInverse",
  "borderPrimary",
  "borderSecondary",
  "accentPrimary",
  "accentPrimaryHover",
  "accentSecondary",
  "success",
  "warning",
  "error",
  "info",
  "scrollbarTrack",
  "scrollbarThumb",
  "scrollbarThumbHover",
] as const satisfies readonly (keyof UiTheme)[];

export const CUSTOM_CSS_COMMENT = "/* Custom User CSS */";

function kebab(name: string): string {
  return name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);
}

/** `accentPrimaryHover` -> `--theme-accent-primary-hover`. */
export function themeVariableName(colour: keyof UiTheme): string {
  return `--theme-${kebab(colour)}`;
}

/** `folderOpen` -> `--theme-icon-folder-open`. */
export function iconVariableName(key: keyof IconColors): string {
  return `--theme-icon-${kebab(key)}`;
}

/** Derived from the bundle: the readable text colour on its accent. */
export const TEXT_ON_ACCENT_VARIABLE = "--theme-text-on-accent";

/** Derived from the bundle: its accent as a text colour, readable on the panels. */
export const ACCENT_TEXT_VARIABLE = "--theme-accent-text";

/**
 * One root rule declaring the 21 UI colours, the nine icon colours and the derived colours, these
 * worked out from `derivedFrom` (the colours in effect, custom CSS included) when given.
 */
export function buildThemeVariables(
  uiColors: UiTheme,
  iconColors: IconColors,
  derivedFrom: UiTheme = uiColors,
): string {
  const lines = [
    ...UI_THEME_KEYS.map((k) => `  ${themeVariableName(k)}: ${uiColors[k]};`),
    ...ICON_COLOR_KEYS.map((k) => `  ${iconVariableName(k)}: ${iconColors[k]};`),
    `  ${TEXT_ON_ACCENT_VARIABLE}: ${textOnAccent(derivedFrom)};`,
    `  ${ACCENT_TEXT_VARIABLE}: ${accentText(derivedFrom)};`,
  ];
  return `:root {\n${lines.join("\n")}\n}`;
}

/** The variables, then the user's CSS after them so that it can override them. */
export function buildUiThemeStyle(variables: string, customCss?: string): string {
  return customCss ? `${variables}\n${CUSTOM_CSS_COMMENT}\n${customCss}` : variables;
}

export interface TypographySettings {
  fontFamilyUI: string;
  fontFamilyDocument: string;
  fontFamilyMono: string;
  fontSizeUI: number;
  /** The user's CSS: families it names are kept in the lists. */
  customCss?: string;
}

/** The three font variables, and the root font size that rem-based sizes follow. */
export function buildTypographyVariables(fonts: TypographySettings): string {
  return (
    `:root {\n  --font-ui: ${resolvableFontList(fonts.fontFamilyUI, fonts.customCss)};\n` +
    `  --font-document: ${resolvableFontList(fonts.fontFamilyDocument, fonts.customCss)};\n` +
    `  --font-mono: ${resolvableFontList(fonts.fontFamilyMono, fonts.customCss)};\n}\n` +
    `html {\n  font-size: ${fonts.fontSizeUI}px;\n}`
  );
}
