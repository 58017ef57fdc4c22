// Migration of settings records stored by older versions of the page.
// Presence is always tested as "absent", never by truthiness: a stored false must stay false.
import { themeRegistry, type ThemeCustomizations } from "@/shell/theme/themeRegistry";
import {
  DEFAULT_FONT_MONO,
  DEFAULT_FONT_UI,
  type SettingsData,
  type SettingsKey,
} from "./settingsSchema";

export const SETTINGS_VERSION = 21;

type StoredState = Record<string, unknown>;

/** Old document-theme id -> the bundles chosen for light and dark mode. */
export const legacyThemeMap: Readonly<Record<string, { light: string; dark: string }>> = {
  github: { light: "github-light", dark: "github-dark" },
  "github-light": { light: "github-light", dark: "github-dark" },
  "github-dark": { light: "github-light", dark: "github-dark" },
  "atom-light": { light: "atom-light", dark: "atom-dark" },
  "atom-dark": { light: "atom-light", dark: "atom-dark" },
  "one-light": { light: "atom-light", dark: "atom-dark" },
  "one-dark": { light: "atom-light", dark: "atom-dark" },
  "solarized-light": { light: "solarized-light", dark: "solarized-dark" },
  "solarized-dark": { light: "solarized-light", dark: "solarized-dark" },
  monokai: { light: "github-light", dark: "monokai" },
  "atom-material": { light: "atom-light", dark: "atom-dark" },
  night: { light: "github-light", dark: "github-dark" },
  vue: { light: "github-light", dark: "github-dark" },
  gothic: { light: "github-light", dark: "github-dark" },
  medium: { light: "github-light", dark: "github-dark" },
  newsprint: { light: "github-light", dark: "github-dark" },
  none: { light: "github-light", dark: "github-dark" },
};

function hasOwn(obj: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(obj, key);
}

function isAbsent(state: StoredState, key: string): boolean {
  return !hasOwn(state, key) || state[key] === undefined;
}

function asState(state: unknown): StoredState {
  if (typeof state !== "object" || state === null || Array.isArray(state)) {
    throw new TypeError("stored settings are not a record");
  }
  return state as StoredState;
}

function mapTheme(oldId: unknown, mode: "light" | "dark", fallback: string): string {
  if (typeof oldId !== "string" || !hasOwn(legacyThemeMap, oldId)) return fallback;
  return legacyThemeMap[oldId][mode];
}

/** Records of versions 0 and 1, which had separate document, code and diagram themes. */
export function migrateLegacySettings(state: unknown, defaults: SettingsData): StoredState {
  const old = asState(state);
  if (!hasOwn(old, "previewThemeDark")) return { ...defaults, ...old };

  const selectedThemeLight = mapTheme(old.previewThemeLight, "light", "vscode-light");
  const selectedThemeDark = mapTheme(old.previewThemeDark, "dark", "vscode-dark");
  const dark = old.themeMode === "dark";
  const bundle = themeRegistry.getById(dark ? selectedThemeDark : selectedThemeLight);
  const oldCodeTheme = dark ? old.codeThemeDark : old.codeThemeLight;
  let customizations: ThemeCustomizations | null = null;
  if (bundle && (oldCodeTheme !== bundle.codeTheme || old.mermaidTheme !== bundle.mermaidTheme)) {
    customizations = { bundleId: bundle.id };
    // An absent old value counts as a difference but leaves no field behind.
    if (oldCodeTheme !== undefined) customizations.codeTheme = oldCodeTheme as string;
    if (old.mermaidTheme !== undefined) customizations.mermaidTheme = old.mermaidTheme as string;
  }

  return {
    ...defaults,
    themeMode: old.themeMode ?? "system",
    selectedThemeLight,
    selectedThemeDark,
    customizations,
    iconStylePack: "classic",
    fontSize: old.fontSize ?? 16,
    lineHeight: old.lineHeight ?? 1.6,
    tocVisible: old.tocVisible ?? true,
    tocMaxLevel: old.tocMaxLevel ?? 3,
    tocWidth: old.tocWidth ?? 256,
    tabsEnabled: old.tabsEnabled ?? true,
    tabScrollMode: "arrows",
    language: old.language ?? "en",
    onboardingCompleted: true,
  };
}

/** Keys filled in when absent from a record of versions 2 to 20 (and any unknown version). */
const FILLED_WHEN_ABSENT: Partial<Record<SettingsKey, unknown>> = {
  showEmptyFolders: false,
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
  language: "en",
  rememberOpenTabs: true,
  fontFamilyUI: DEFAULT_FONT_UI,
  fontFamilyDocument: DEFAULT_FONT_UI,
  fontFamilyMono: DEFAULT_FONT_MONO,
  fontSizeUI: 14,
  documentMaxWidth: "lg",
  paragraphSpacing: "normal",
  documentPadding: "normal",
  documentZoom: 100,
  tocPosition: "right",
  autoSave: "off",
  autoSaveDelay: 5000,
  confirmCloseUnsaved: true,
  hideFileExtensions: false,
  sidebarIconSize: "medium",
  editorCursorStyle: "line",
  tabsShowFileTypeIcons: true,
  allowScriptsByDefault: false,
  notifyEmail: "",
  maskSecretsDefault: true,
  telemetryEnabled: true,
  onboardingCompleted: true,
  windowBounds: null,
  showHiddenWhenFiltering: true,
  defaultEditorViewMode: "raw",
  lastUpdateCheck: null,
  dismissedVersion: null,
};

/** Records of versions 2 to 20: adjusted in place; unknown keys are kept. */
export function migrateSettingsInPlace(state: unknown): StoredState {
  const s: StoredState = { ...asState(state) };
  if (isAbsent(s, "iconStylePack") || s.iconStylePack === null || s.iconStylePack === "") {
    s.iconStylePack = "classic";
  }
  const custom = s.customizations;
  if (typeof custom === "object" && custom !== null && !Array.isArray(custom)) {
    const { iconTheme, ...rest } = custom as Record<string, unknown>;
    if (iconTheme) s.customizations = { ...rest, iconColorOverrides: iconTheme };
  }
  s.tabScrollMode = "arrows";
  for (const [key, value] of Object.entries(FILLED_WHEN_ABSENT)) {
    if (isAbsent(s, key)) s[key] = value;
  }
  return s;
}

export function migrateSettings(state: unknown, version: number, defaults: SettingsData) {
  return version === 0 || version === 1
    ? migrateLegacySettings(state, defaults)
    : migrateSettingsInPlace(state);
}
