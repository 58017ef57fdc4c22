import { useTranslation } from "react-i18next";
import type { LanguageCode } from "@/locales/languages";
import {
  useSettingsStore,
  type IconStylePackId,
  type ThemeMode,
} from "@/shell/stores/settingsStore";
import { iconStylePackOptions, ThemePicker, themeRegistry, useDarkMode } from "@/shell/theme";
import { trackUsage } from "@/shell/trackUsage";
import { ButtonGroup, Field, Select } from "./controls";
import { storeSetting } from "./storeSetting";

/** The settings screen's language list, in its own order. */
export const settingsLanguageOptions: { value: LanguageCode; label: string }[] = [
  { value: "es", label: "Español" },
  { value: "en", label: "English" },
  { value: "pt", label: "Português" },
  { value: "zh", label: "中文" },
  { value: "fr", label: "Français" },
  { value: "hi", label: "हिन्दी" },
  { value: "de", label: "Deutsch" },
  { value: "ja", label: "日本語" },
  { value: "ru", label: "Русский" },
  { value: "ko", label: "한국어" },
  { value: "id", label: "Bahasa Indonesia" },
  { value: "vi", label: "Tiếng Việt" },
  { value: "tr", label: "Türkçe" },
  { value: "it", label: "Italiano" },
  { value: "bn", label: "বাংলা" },
  { value: "th", label: "ไทย" },
];

const MODES: ThemeMode[] = ["system", "light", "dark"];

export function AppearanceTab({ onCustomize }: { onCustomize: () => void }) {
  const { t } = useTranslation();
  const dark = useDarkMode();
  const s = useSettingsStore();
  const active = themeRegistry.getById(dark ? s.selectedThemeDark : s.selectedThemeLight);
  const customized = s.customizations !== null && s.customizations.bundleId === active?.id;

  const chooseTheme = (mode: "light" | "dark", id: string) => {
    s.setSelectedTheme(mode, id);
    trackUsage("theme_changed", { mode, theme: id });
  };

  return (
    <div className="flex flex-col gap-[20px]">
      <Field label={t("settings.language")}>
        <Select
          label={t("settings.language")}
          options={settingsLanguageOptions}
          value={s.language}
          onChange={(language) => {
            s.setLanguage(language);
            trackUsage("language_changed", { language });
          }}
        />
      </Field>
      <Field label={t("settings.themeMode")}>
        <ButtonGroup
          label={t("settings.themeMode")}
          options={MODES.map((m) => ({ value: m, label: t(`settings.themeModes.${m}`) }))}
          value={s.themeMode}
          onChange={(mode) => s.setThemeMode(mode)}
        />
      </Field>
      <Field label={t("settings.lightTheme")}>
        <ThemePicker
          bundles={themeRegistry.getByMode("light")}
          selectedId={s.selectedThemeLight}
          onSelect={(id) => chooseTheme("light", id)}
        />
      </Field>
      <Field label={t("settings.darkTheme")}>
        <ThemePicker
          bundles={themeRegistry.getByMode("dark")}
          selectedId={s.selectedThemeDark}
          onSelect={(id) => chooseTheme("dark", id)}
        />
      </Field>
      {active?.description && (
        <p className="text-theme-muted m-0 text-[0.8125rem]">
          {active.name}: {active.description}
        </p>
      )}
      <Field label={t("settings.iconStyle")}>
        <Select
          label={t("settings.iconStyle")}
          options={iconStylePackOptions as readonly { value: IconStylePackId; label: string }[]}
          value={s.iconStylePack}
          onChange={(pack) => storeSetting("iconStylePack", pack)}
        />
      </Field>
      <div className="flex items-center gap-[8px]">
        <button type="button" className="btn-secondary" onClick={onCustomize}>
          {t("settings.customizeCurrentTheme")}
        </button>
        {customized && (
          <span className="text-theme-accent rounded-[10px] border border-current px-[8px] py-[2px] text-[0.6875rem]">
            {t("settings.customized")}
          </span>
        )}
      </div>
    </div>
  );
}
