// Dark mode from the setting and, in "system" mode, from the operating system's preference,
// followed live. The class "dark" on the document element is kept in step with the result.
import { useLayoutEffect, useSyncExternalStore } from "react";
import { useSettingsStore, type ThemeMode } from "@/shell/stores/settingsStore";

const DARK_QUERY = "(prefers-color-scheme: dark)";

function darkQuery(): MediaQueryList | null {
  return typeof window !== "undefined" && typeof window.matchMedia === "function"
    ? window.matchMedia(DARK_QUERY)
    : null;
}

export function systemPrefersDark(): boolean {
  return darkQuery()?.matches ?? false;
}

function subscribeToSystemScheme(onChange: () => void): () => void {
  const query = darkQuery();
  if (!query) return () => {};
  query.addEventListener("change", onChange);
  return () => query.removeEventListener("change", onChange);
}

export function isDarkMode(mode: ThemeMode, systemDark: boolean): boolean {
  return mode === "dark" || (mode === "system" && systemDark);
}

export function applyDarkClass(dark: boolean): void {
  document.documentElement.classList.toggle("dark", dark);
}

export function useDarkMode(): boolean {
  const mode = useSettingsStore((s) => s.themeMode);
  const systemDark = useSyncExternalStore(subscribeToSystemScheme, systemPrefersDark, () => false);
  const dark = isDarkMode(mode, systemDark);
  useLayoutEffect(() => applyDarkClass(dark), [dark]);
  return dark;
}
