// SEAM: stand-ins for the theme engine's exports until it lands in web/shell/theme/. Every shell
// module imports them from here, so replacing this file with re-exports is the whole switch.
import { useEffect, useSyncExternalStore } from "react";
import { themeRegistry, type ThemeBundle } from "@/shell/theme/themeRegistry";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { DEFAULT_FONT_MONO, DEFAULT_FONT_UI } from "@/shell/stores/settingsSchema";

export { themeRegistry };

export const ICON_COLOR_KEYS = [
  "folder",
  "folderOpen",
  "chevron",
  "markdown",
  "code",
  "config",
  "data",
  "image",
  "text",
] as const;
export type IconColorKey = (typeof ICON_COLOR_KEYS)[number];
export type IconColors = Record<IconColorKey, string>;

export interface SelectOption {
  value: string;
  label: string;
}
export interface FontOption {
  id: string;
  label: string;
  value: string;
}

export const iconColorPresetOptions: SelectOption[] = [];
export const iconStylePackOptions: SelectOption[] = [
  { value: "classic", label: "Classic" },
  { value: "material", label: "Material" },
  { value: "vscode", label: "VSCode" },
  { value: "minimal", label: "Minimal" },
  { value: "outlined", label: "Outlined" },
];
export const uiFontOptions: FontOption[] = [
  { id: "inter", label: "Inter", value: DEFAULT_FONT_UI },
  { id: "custom", label: "Custom...", value: "" },
];
export const monoFontOptions: FontOption[] = [
  { id: "system-mono", label: "System Mono", value: DEFAULT_FONT_MONO },
  { id: "custom", label: "Custom...", value: "" },
];

export function iconColorsFor(
  _presetId: string,
  overrides?: Partial<Record<string, string>> | null,
): IconColors {
  const colors = Object.fromEntries(ICON_COLOR_KEYS.map((k) => [k, "#808080"])) as IconColors;
  return { ...colors, ...(overrides ?? {}) } as IconColors;
}

const darkQuery = () =>
  typeof window.matchMedia === "function"
    ? window.matchMedia("(prefers-color-scheme: dark)")
    : null;

function subscribeScheme(onChange: () => void): () => void {
  const query = darkQuery();
  query?.addEventListener?.("change", onChange);
  return () => query?.removeEventListener?.("change", onChange);
}

export function useDarkMode(): boolean {
  const mode = useSettingsStore((s) => s.themeMode);
  const systemDark = useSyncExternalStore(subscribeScheme, () => darkQuery()?.matches ?? false);
  const dark = mode === "dark" || (mode === "system" && systemDark);
  useEffect(() => {
    document.documentElement.classList.toggle("dark", dark);
  }, [dark]);
  return dark;
}

export function ThemeStyleLoader() {
  return null;
}

export interface ThemePickerProps {
  bundles: readonly ThemeBundle[];
  selectedId: string;
  onSelect: (id: string) => void;
}

export function ThemePicker({ bundles, selectedId, onSelect }: ThemePickerProps) {
  return (
    <div className="theme-picker" style={{ display: "flex", gap: 8, overflowX: "auto" }}>
      {bundles.map((b) => (
        <button
          key={b.id}
          type="button"
          aria-pressed={b.id === selectedId}
          data-theme-id={b.id}
          onClick={() => onSelect(b.id)}
          style={{
            minWidth: 140,
            background: b.uiTheme.bgSecondary,
            color: b.uiTheme.textPrimary,
            border: `2px solid ${b.id === selectedId ? "var(--theme-accent-primary)" : "transparent"}`,
            borderRadius: 6,
            padding: 8,
          }}
        >
          {b.name}
        </button>
      ))}
    </div>
  );
}
