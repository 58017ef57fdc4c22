// The user's settings: one flat record persisted under "tavin-settings", shared by every window
// through local storage (each window has its own copy; the last write wins).
import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";
import { setLocalisationLanguage } from "@/locales/i18n";
import { detectLanguage, type LanguageCode } from "@/locales/languages";
import type { ThemeCustomizations } from "@/shell/theme/themeRegistry";
import {
  SETTINGS_KEYS,
  buildDefaultSettings,
  isSettingsKey,
  isUnsafeKey,
  isValidSetting,
  type SettingsData,
  type SettingsKey,
  type ThemeMode,
} from "./settingsSchema";
import { SETTINGS_VERSION, migrateSettings } from "./settingsMigration";

export * from "./settingsSchema";
export { SETTINGS_VERSION, legacyThemeMap, migrateLegacySettings } from "./settingsMigration";

export const SETTINGS_STORAGE_KEY = "tavin-settings";

/** Keys with a setter named "set" + the key, apart from the ones with actions of their own. */
type PlainKey = Exclude<
  SettingsKey,
  "themeMode" | "selectedThemeLight" | "selectedThemeDark" | "customizations" | "language"
>;

type PlainSetters = { [K in PlainKey as `set${Capitalize<K>}`]: (value: SettingsData[K]) => void };

export interface SettingsActions extends PlainSetters {
  setThemeMode: (mode: ThemeMode) => void;
  /** Mode "light" sets the light bundle, any other mode the dark one; clears the customisation. */
  setSelectedTheme: (mode: string, bundleId: string) => void;
  setCustomization: (customizations: ThemeCustomizations | null) => void;
  clearCustomization: () => void;
  setLanguage: (language: LanguageCode) => void;
  resetSettings: () => void;
}

export type SettingsState = SettingsData & SettingsActions;

function browserLanguage(): LanguageCode {
  if (typeof navigator === "undefined") return "en";
  return detectLanguage(navigator.languages ?? [], navigator.language ?? "");
}

/** The defaults, with the language detected once when the page loads. */
export const defaultSettings: Readonly<SettingsData> = Object.freeze(
  buildDefaultSettings(browserLanguage()),
);

const PLAIN_KEYS = SETTINGS_KEYS.filter(
  (k) =>
    ![
      "themeMode",
      "selectedThemeLight",
      "selectedThemeDark",
      "customizations",
      "language",
    ].includes(k),
) as PlainKey[];

export function setterName(key: string): string {
  return `set${key.charAt(0).toUpperCase()}${key.slice(1)}`;
}

/**
 * Overlays a stored record on the current state key by key. A data key takes the stored value
 * only when it is valid for that key; action names and prototype keys are never taken; other
 * unknown keys are kept so that a newer page's settings survive an older page.
 */
export function mergeStoredSettings(stored: unknown, current: SettingsState): SettingsState {
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return current;
  const merged: Record<string, unknown> = { ...current };
  for (const [key, value] of Object.entries(stored as Record<string, unknown>)) {
    if (isUnsafeKey(key)) continue;
    if (isSettingsKey(key)) {
      if (isValidSetting(key, value)) merged[key] = value;
    } else if (!Object.prototype.hasOwnProperty.call(current, key)) {
      merged[key] = value;
    }
  }
  return merged as unknown as SettingsState;
}

/** The record as persisted and exported: every entry that is not a function. */
export function settingsRecord(state: object): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(state)) {
    if (typeof value !== "function") out[key] = value;
  }
  return out;
}

export const useSettingsStore = create<SettingsState>()(
  persist(
    (set) => {
      const plain: Record<string, (value: unknown) => void> = {};
      for (const key of PLAIN_KEYS) {
        plain[setterName(key)] = (value) => set({ [key]: value } as Partial<SettingsState>);
      }
      return {
        ...defaultSettings,
        ...(plain as unknown as PlainSetters),
        setThemeMode: (themeMode) => set({ themeMode }),
        setSelectedTheme: (mode, bundleId) =>
          set(
            mode === "light"
              ? { selectedThemeLight: bundleId, customizations: null }
              : { selectedThemeDark: bundleId, customizations: null },
          ),
        setCustomization: (customizations) => set({ customizations }),
        clearCustomization: () => set({ customizations: null }),
        setLanguage: (language) => {
          set({ language });
          setLocalisationLanguage(language);
        },
        resetSettings: () => set({ ...defaultSettings }),
      };
    },
    {
      name: SETTINGS_STORAGE_KEY,
      version: SETTINGS_VERSION,
      storage: createJSONStorage(() => localStorage),
      partialize: (state) => settingsRecord(state) as unknown as SettingsState,
      migrate: (state, version) =>
        migrateSettings(state, version, defaultSettings) as unknown as SettingsState,
      merge: (stored, current) => mergeStoredSettings(stored, current),
    },
  ),
);
