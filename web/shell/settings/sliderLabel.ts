import type { TFunction } from "i18next";

/**
 * "Label: value" with its unit; the two labels with placeholders are filled in instead
 * ("Table of contents: up to H3", "Save after 5s of inactivity").
 */
export function sliderLabel(t: TFunction, key: string, value: number, unit: string): string {
  if (key === "settings.tocUpTo") return t(key, { level: value });
  if (key === "settings.nav.autoSaveDelayLabel") return t(key, { seconds: value / 1000 });
  return `${t(key)}: ${value}${unit}`;
}
