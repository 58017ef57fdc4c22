// The settings record: its keys in their fixed order, the defaults, and the check of a value
// read from storage or from an imported file.
import { isLanguageCode, type LanguageCode } from "@/locales/languages";
import type { ThemeCustomizations } from "@/shell/theme/themeRegistry";

export type ThemeMode = "light" | "dark" | "system";
export type IconStylePackId = "classic" | "material" | "vscode" | "minimal" | "outlined";
export type DocumentMaxWidth = "sm" | "md" | "lg" | "xl" | "full";
export type Spacing = "compact" | "normal" | "wide";
export type TocPosition = "left" | "right";
export type AutoSaveMode = "off" | "onFocusChange" | "afterDelay";
export type SidebarIconSize = "small" | "medium" | "large";
export type EditorCursorStyle = "line" | "block" | "underline";
export type EditorRenderLineHighlight = "none" | "gutter" | "line" | "all";
export type EditorRenderWhitespace = "none" | "boundary" | "selection" | "trailing" | "all";
export type EditorViewMode = "raw" | "split" | "preview";

export interface WindowBounds {
  width: number;
  height: number;
  x: number;
  y: number;
  maximized: boolean;
}

/** The data keys of the settings store, in the order of the persisted record. */
export interface SettingsData {
  themeMode: ThemeMode;
  selectedThemeLight: string;
  selectedThemeDark: string;
  customizations: ThemeCustomizations | null;
  iconStylePack: IconStylePackId;
  fontFamilyUI: string;
  fontSizeUI: number;
  fontFamilyDocument: string;
  fontFamilyMono: string;
  fontSize: number;
  lineHeight: number;
  tocVisible: boolean;
  tocMaxLevel: number;
  tocWidth: number;
  tabsEnabled: boolean;
  tabScrollMode: "arrows";
  rememberOpenTabs: boolean;
  tabsShowFileTypeIcons: boolean;
  showEmptyFolders: boolean;
  showHiddenWhenFiltering: boolean;
  language: LanguageCode;
  documentMaxWidth: DocumentMaxWidth;
  paragraphSpacing: Spacing;
  documentPadding: Spacing;
  documentZoom: number;
  tocPosition: TocPosition;
  autoSave: AutoSaveMode;
  autoSaveDelay: number;
  confirmCloseUnsaved: boolean;
  allowScriptsByDefault: boolean;
  hideFileExtensions: boolean;
  sidebarIconSize: SidebarIconSize;
  editorCursorStyle: EditorCursorStyle;
  editorLineNumbers: boolean;
  editorZebraStriping: boolean;
  editorMinimap: boolean;
  editorIndentGuides: boolean;
  editorWordWrap: boolean;
  editorFontLigatures: boolean;
  editorFormatOnType: boolean;
  editorRenderLineHighlight: EditorRenderLineHighlight;
  editorRenderWhitespace: EditorRenderWhitespace;
  editorBracketPairGuides: boolean;
  editorFormatOnPaste: boolean;
  defaultEditorViewMode: EditorViewMode;
  maskSecretsDefault: boolean;
  notifyEmail: string;
  telemetryEnabled: boolean;
  onboardingCompleted: boolean;
  windowBounds: WindowBounds | null;
  lastUpdateCheck: string | null;
  dismissedVersion: string | null;
}

export type SettingsKey = keyof SettingsData;

export const DEFAULT_FONT_UI = "Inter, system-ui, -apple-system, sans-serif";
export const DEFAULT_FONT_MONO =
  "ui-monospace, SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace";

/** The defaults; written in table order, which is the order of the persisted keys. */
export function buildDefaultSettings(language: LanguageCode): SettingsData {
  return {
    themeMode: "dark",
    selectedThemeLight: "vscode-light",
    selectedThemeDark: "vscode-dark",
    customizations: null,
    iconStylePack: "classic",
    fontFamilyUI: DEFAULT_FONT_UI,
    fontSizeUI: 14,
    fontFamilyDocument: DEFAULT_FONT_UI,
    fontFamilyMono: DEFAULT_FONT_MONO,
    fontSize: 16,
    lineHeight: 1.6,
    tocVisible: true,
    tocMaxLevel: 3,
    tocWidth: 256,
    tabsEnabled: true,
    tabScrollMode: "arrows",
    rememberOpenTabs: true,
    tabsShowFileTypeIcons: true,
    showEmptyFolders: false,
    showHiddenWhenFiltering: true,
    language,
    documentMaxWidth: "lg",
    paragraphSpacing: "normal",
    documentPadding: "normal",
    documentZoom: 100,
    tocPosition: "right",
    autoSave: "off",
    autoSaveDelay: 5000,
    confirmCloseUnsaved: true,
    allowScriptsByDefault: false,
    hideFileExtensions: false,
    sidebarIconSize: "medium",
    editorCursorStyle: "line",
    editorLineNumbers: true,
    editorZebraStriping: false,
    editorMinimap: false,
    editorIndentGuides: true,
    editorWordWrap: true,
    editorFontLigatures: false,
    editorFormatOnType: false,
    editorRenderLineHighlight: "line",
    editorRenderWhitespace: "none",
    editorBracketPairGuides: false,
    editorFormatOnPaste: false,
    defaultEditorViewMode: "raw",
    maskSecretsDefault: true,
    notifyEmail: "",
    telemetryEnabled: true,
    onboardingCompleted: false,
    windowBounds: null,
    lastUpdateCheck: null,
    dismissedVersion: null,
  };
}

export const SETTINGS_KEYS = Object.keys(buildDefaultSettings("en")) as SettingsKey[];

export function isSettingsKey(key: string): key is SettingsKey {
  return (SETTINGS_KEYS as string[]).includes(key);
}

type Check = (value: unknown) => boolean;

const isBoolean: Check = (v) => typeof v === "boolean";
const isString: Check = (v) => typeof v === "string";
const isNumber: Check = (v) => typeof v === "number" && Number.isFinite(v);
const oneOf =
  (...values: string[]): Check =>
  (v) =>
    typeof v === "string" && values.includes(v);
const between =
  (min: number, max: number): Check =>
  (v) =>
    isNumber(v) && (v as number) >= min && (v as number) <= max;
const orNull =
  (check: Check): Check =>
  (v) =>
    v === null || check(v);

function isPlainObject(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

const isCustomizations: Check = (v) => {
  if (!isPlainObject(v) || typeof v.bundleId !== "string") return false;
  for (const field of [
    "documentTheme",
    "codeTheme",
    "mermaidTheme",
    "iconColorTheme",
    "customCss",
  ]) {
    if (v[field] !== undefined && typeof v[field] !== "string") return false;
  }
  const overrides = v.iconColorOverrides;
  if (overrides === undefined) return true;
  return isPlainObject(overrides) && Object.values(overrides).every((c) => typeof c === "string");
};

// The largest window side and the farthest place kept: beyond them a stored record is damaged
// (X windows end at 32767 px, and no display comes near that).
const MAX_WINDOW_SIDE = 16384;
const MAX_WINDOW_PLACE = 32767;
const isWindowSide: Check = (v) =>
  isNumber(v) && (v as number) > 0 && (v as number) <= MAX_WINDOW_SIDE;
const isWindowPlace: Check = (v) => isNumber(v) && Math.abs(v as number) <= MAX_WINDOW_PLACE;

const isWindowBounds: Check = (v) =>
  isPlainObject(v) &&
  isWindowSide(v.width) &&
  isWindowSide(v.height) &&
  isWindowPlace(v.x) &&
  isWindowPlace(v.y) &&
  isBoolean(v.maximized);

const spacing = oneOf("compact", "normal", "wide");

const checks: Record<SettingsKey, Check> = {
  themeMode: oneOf("light", "dark", "system"),
  selectedThemeLight: isString,
  selectedThemeDark: isString,
  customizations: orNull(isCustomizations),
  iconStylePack: oneOf("classic", "material", "vscode", "minimal", "outlined"),
  fontFamilyUI: isString,
  fontSizeUI: between(12, 24),
  fontFamilyDocument: isString,
  fontFamilyMono: isString,
  fontSize: between(12, 24),
  lineHeight: between(1.2, 2.0),
  tocVisible: isBoolean,
  tocMaxLevel: (v) => Number.isInteger(v) && between(1, 6)(v),
  tocWidth: (v) => isNumber(v) && (v as number) > 0,
  tabsEnabled: isBoolean,
  tabScrollMode: oneOf("arrows"),
  rememberOpenTabs: isBoolean,
  tabsShowFileTypeIcons: isBoolean,
  showEmptyFolders: isBoolean,
  showHiddenWhenFiltering: isBoolean,
  language: isLanguageCode,
  documentMaxWidth: oneOf("sm", "md", "lg", "xl", "full"),
  paragraphSpacing: spacing,
  documentPadding: spacing,
  documentZoom: between(80, 150),
  tocPosition: oneOf("left", "right"),
  autoSave: oneOf("off", "onFocusChange", "afterDelay"),
  autoSaveDelay: between(1000, 30000),
  confirmCloseUnsaved: isBoolean,
  allowScriptsByDefault: isBoolean,
  hideFileExtensions: isBoolean,
  sidebarIconSize: oneOf("small", "medium", "large"),
  editorCursorStyle: oneOf("line", "block", "underline"),
  editorLineNumbers: isBoolean,
  editorZebraStriping: isBoolean,
  editorMinimap: isBoolean,
  editorIndentGuides: isBoolean,
  editorWordWrap: isBoolean,
  editorFontLigatures: isBoolean,
  editorFormatOnType: isBoolean,
  editorRenderLineHighlight: oneOf("none", "gutter", "line", "all"),
  editorRenderWhitespace: oneOf("none", "boundary", "selection", "trailing", "all"),
  editorBracketPairGuides: isBoolean,
  editorFormatOnPaste: isBoolean,
  defaultEditorViewMode: oneOf("raw", "split", "preview"),
  maskSecretsDefault: isBoolean,
  notifyEmail: isString,
  telemetryEnabled: isBoolean,
  onboardingCompleted: isBoolean,
  windowBounds: orNull(isWindowBounds),
  lastUpdateCheck: orNull(isString),
  dismissedVersion: orNull(isString),
};

/** Whether a value read from outside the page may be stored under this key. */
export function isValidSetting(key: SettingsKey, value: unknown): boolean {
  return checks[key](value);
}

/** Names that must never become keys of a record built from outside data. */
export function isUnsafeKey(key: string): boolean {
  return key === "__proto__" || key === "constructor" || key === "prototype";
}
