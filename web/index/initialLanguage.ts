import type { LanguageCode } from "@/locales/languages";
import { useSettingsStore } from "@/shell/stores/settingsStore";

/**
 * The language the page starts in: the stored setting when it is one of ours, else the browser's.
 * The settings store has already read the stored record key by key and detected the browser's
 * language for its default, so its value is exactly that.
 */
export function initialLanguage(): LanguageCode {
  return useSettingsStore.getState().language;
}
