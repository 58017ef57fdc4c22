// The modal that customises the active bundle's sheets, diagram theme, icon colours and CSS.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import {
  ICON_COLOR_KEYS,
  iconColorPresetOptions,
  iconColorsFor,
  themeRegistry,
  useDarkMode,
} from "@/shell/theme";
import {
  chooseField,
  chooseIconColor,
  choosePreset,
  customizationToSave,
  initialWorkingCopy,
  resetIconColor,
  shownValue,
  type SheetField,
  type WorkingCopy,
} from "./customization";
import { themeOptionsFor, type ThemeOption } from "./themeOptions";

export function ThemeCustomizeForm({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation();
  const dark = useDarkMode();
  const bundleId = useSettingsStore((s) => (dark ? s.selectedThemeDark : s.selectedThemeLight));
  const customizations = useSettingsStore((s) => s.customizations);
  const bundle = themeRegistry.getById(bundleId);
  const [copy, setCopy] = useState<WorkingCopy | null>(null);

  useEffect(() => {
    setCopy(bundle ? initialWorkingCopy(bundle, customizations) : null);
  }, [bundle, customizations]);

  if (!bundle || !copy || copy.bundleId !== bundle.id) return null;

  const lists = themeOptionsFor(dark);
  const suffix = ` ${t("common.default")}`;
  const optionsWithOwn = (list: ThemeOption[], own: string) =>
    (list.some((o) => o.value === own) ? list : [{ value: own, label: own }, ...list]).map((o) => ({
      value: o.value,
      label: o.value === own ? o.label + suffix : o.label,
    }));

  const sheetSelect = (field: SheetField, labelKey: string, list: ThemeOption[]) => (
    <label className="form-label grid gap-[4px]">
      {t(labelKey)}
      <select
        className="form-select"
        value={shownValue(copy, bundle, field)}
        onChange={(e) => setCopy(chooseField(copy, bundle, field, e.target.value))}
      >
        {optionsWithOwn(list, bundle[field]).map((o) => (
          <option key={o.value} value={o.value}>
            {o.label}
          </option>
        ))}
      </select>
    </label>
  );

  const preset = shownValue(copy, bundle, "iconColorTheme");
  const presetColors = iconColorsFor(preset, null);
  const presetOptions = iconColorPresetOptions.some((o) => o.value === bundle.iconColorTheme)
    ? iconColorPresetOptions
    : [{ value: bundle.iconColorTheme, label: bundle.iconColorTheme }, ...iconColorPresetOptions];

  const save = () => {
    const next = customizationToSave(copy, bundle);
    const store = useSettingsStore.getState();
    if (next) store.setCustomization(next);
    else store.clearCustomization();
    onClose();
  };

  const reset = () => {
    useSettingsStore.getState().clearCustomization();
    setCopy(initialWorkingCopy(bundle, null));
  };

  return (
    <div className="modal-backdrop z-[900]" onMouseDown={onClose}>
      <div
        className="modal-content max-h-[88vh] w-[min(560px,92vw)]"
        role="dialog"
        aria-modal="true"
        aria-label={t("themeCustomize.title")}
        onMouseDown={(e) => e.stopPropagation()}
      >
        <div className="modal-header flex gap-[8px] px-[16px] py-[12px]">
          <div className="flex-1">
            <h2 className="m-0 text-[1rem]">
              {t("themeCustomize.title")} — {bundle.name}
            </h2>
            <p className="text-theme-muted mx-0 mt-[4px] mb-0 text-[0.8125rem]">
              {t("themeCustomize.description")}
            </p>
          </div>
          <button
            type="button"
            aria-label={t("common.close")}
            onClick={onClose}
            className={closeButtonClass}
          >
            ×
          </button>
        </div>

        <div className="grid gap-[14px] overflow-y-auto px-[16px] py-[12px]">
          {sheetSelect("documentTheme", "themeCustomize.documentTheme", lists.documentThemes)}
          {sheetSelect("codeTheme", "themeCustomize.codeHighlightTheme", lists.codeThemes)}
          {sheetSelect("mermaidTheme", "themeCustomize.mermaidTheme", lists.mermaidThemes)}

          <label className="form-label grid gap-[4px]">
            {t("themeCustomize.iconColorPreset")}
            <select
              className="form-select"
              value={preset}
              onChange={(e) => setCopy(choosePreset(copy, bundle, e.target.value))}
            >
              {presetOptions.map((o) => (
                <option key={o.value} value={o.value}>
                  {o.value === bundle.iconColorTheme ? o.label + suffix : o.label}
                </option>
              ))}
            </select>
          </label>

          <div>
            <div className="form-label mb-[6px]">{t("themeCustomize.iconColorOverrides")}</div>
            <div className="grid grid-cols-[1fr_1fr] gap-[8px]">
              {ICON_COLOR_KEYS.map((key) => {
                const override = copy.iconColorOverrides?.[key];
                const label = t(`themeCustomize.iconLabels.${key}`);
                return (
                  <div key={key} className="flex items-center gap-[6px]">
                    <input
                      type="color"
                      aria-label={label}
                      value={override ?? presetColors[key]}
                      onChange={(e) =>
                        setCopy(chooseIconColor(copy, key, e.target.value, presetColors))
                      }
                    />
                    <span className="flex-1 text-[0.8125rem]">{label}</span>
                    {override !== undefined && (
                      <button
                        type="button"
                        title={t("themeCustomize.resetToPresetDefault")}
                        aria-label={t("themeCustomize.resetToPresetDefault")}
                        onClick={() => setCopy(resetIconColor(copy, key))}
                        className={closeButtonClass}
                      >
                        ↺
                      </button>
                    )}
                  </div>
                );
              })}
            </div>
          </div>

          <details>
            <summary className="cursor-pointer">{t("themeCustomize.advancedCustomCss")}</summary>
            <textarea
              className="form-input mt-[8px] w-full font-mono"
              aria-label={t("themeCustomize.advancedCustomCss")}
              placeholder={t("themeCustomize.customCssPlaceholder")}
              value={copy.customCss}
              onChange={(e) => setCopy({ ...copy, customCss: e.target.value })}
              rows={6}
            />
            <p className="text-theme-muted mx-0 mt-[4px] mb-0 text-[0.75rem]">
              Use CSS variables like <code>--theme-accent-primary</code> to customize colors.
              Changes apply immediately.
            </p>
          </details>
        </div>

        <div className="modal-footer flex gap-[8px] px-[16px] py-[12px]">
          <button type="button" className="btn-secondary" onClick={reset}>
            {t("themeCustomize.resetToDefaults")}
          </button>
          <span className="flex-1" />
          <button type="button" className="btn-secondary" onClick={onClose}>
            {t("common.cancel")}
          </button>
          <button type="button" className="btn-primary" onClick={save}>
            {t("common.save")}
          </button>
        </div>
      </div>
    </div>
  );
}

// The close and reset glyph buttons.
const closeButtonClass = "cursor-pointer border-0 bg-transparent text-[16px] text-inherit";
