// The interface languages, in catalogue order, and the catalogue namespaces. Imports nothing.

export const LANGUAGE_CODES = [
  "es",
  "en",
  "pt",
  "zh",
  "fr",
  "hi",
  "de",
  "ja",
  "ru",
  "ko",
  "id",
  "vi",
  "tr",
  "it",
  "bn",
  "th",
] as const;

export type LanguageCode = (typeof LANGUAGE_CODES)[number];

export function isLanguageCode(value: unknown): value is LanguageCode {
  return typeof value === "string" && (LANGUAGE_CODES as readonly string[]).includes(value);
}

/** The language every text falls back to. */
export const FALLBACK_LANGUAGE: LanguageCode = "es";

export const NAMESPACES = [
  "common",
  "home",
  "shell",
  "editor",
  "settings",
  "viewers",
  "utils",
] as const;

export type Namespace = (typeof NAMESPACES)[number];

/**
 * The language the page starts in when nothing is stored: the first preferred language that is
 * one of ours, exactly or by its primary subtag; "en" when none is.
 */
export function detectLanguage(preferred: readonly string[], current: string): LanguageCode {
  const list = preferred.length > 0 ? preferred : [current];
  for (const entry of list) {
    const code = (entry ?? "").toLowerCase();
    if (isLanguageCode(code)) return code;
    const primary = code.split("-")[0];
    if (isLanguageCode(primary)) return primary;
  }
  return "en";
}
