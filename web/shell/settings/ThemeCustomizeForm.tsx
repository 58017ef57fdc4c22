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
    <label className="form-label" style={fieldStyle}>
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
    <div className="modal-backdrop" style={backdropStyle} onMouseDown={onClose}>
      <div
        className="modal-content"
        role="dialog"
        aria-modal="true"
        aria-label={t("themeCustomize.title")}
        style={dialogStyle}
        onMouseDown={(e) => e.stopPropagation()}
      >
        <div className="modal-header" style={{ ...padStyle, display: "flex", gap: 8 }}>
          <div style={{ flex: 1 }}>
            <h2 style={{ fontSize: "1rem", margin: 0 }}>
              {t("themeCustomize.title")} — {bundle.name}
            </h2>
            <p className="text-theme-muted" style={{ margin: "4px 0 0", fontSize: "0.8125rem" }}>
              {t("themeCustomize.description")}
            </p>
          </div>
          <button type="button" aria-label={t("common.close")} onClick={onClose} style={xStyle}>
            ×
          </button>
        </div>

        <div style={{ ...padStyle, overflowY: "auto", display: "grid", gap: 14 }}>
          {sheetSelect("documentTheme", "themeCustomize.documentTheme", lists.documentThemes)}
          {sheetSelect("codeTheme", "themeCustomize.codeHighlightTheme", lists.codeThemes)}
          {sheetSelect("mermaidTheme", "themeCustomize.mermaidTheme", lists.mermaidThemes)}

          <label className="form-label" style={fieldStyle}>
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
            <div className="form-label" style={{ marginBottom: 6 }}>
              {t("themeCustomize.iconColorOverrides")}
            </div>
            <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8 }}>
              {ICON_COLOR_KEYS.map((key) => {
                const override = copy.iconColorOverrides?.[key];
                const label = t(`themeCustomize.iconLabels.${key}`);
                return (
                  <div key={key} style={{ display: "flex", alignItems: "center", gap: 6 }}>
                    <input
                      type="color"
                      aria-label={label}
                      value={override ?? presetColors[key]}
                      onChange={(e) =>
                        setCopy(chooseIconColor(copy, key, e.target.value, presetColors))
                      }
                    />
                    <span style={{ flex: 1, fontSize: "0.8125rem" }}>{label}</span>
                    {override !== undefined && (
                      <button
                        type="button"
                        title={t("themeCustomize.resetToPresetDefault")}
                        aria-label={t("themeCustomize.resetToPresetDefault")}
                        onClick={() => setCopy(resetIconColor(copy, key))}
                        style={xStyle}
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
            <summary style={{ cursor: "pointer" }}>{t("themeCustomize.advancedCustomCss")}</summary>
            <textarea
              className="form-input"
              aria-label={t("themeCustomize.advancedCustomCss")}
              placeholder={t("themeCustomize.customCssPlaceholder")}
              value={copy.customCss}
              onChange={(e) => setCopy({ ...copy, customCss: e.target.value })}
              rows={6}
              style={{ width: "100%", marginTop: 8, fontFamily: "var(--font-mono)" }}
            />
            <p className="text-theme-muted" style={{ fontSize: "0.75rem", margin: "4px 0 0" }}>
              Use CSS variables like <code>--theme-accent-primary</code> to customize colors.
              Changes apply immediately.
            </p>
          </details>
        </div>

        <div className="modal-footer" style={{ ...padStyle, display: "flex", gap: 8 }}>
          <button type="button" className="btn-secondary" onClick={reset}>
            {t("themeCustomize.resetToDefaults")}
          </button>
          <span style={{ flex: 1 }} />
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

const backdropStyle = {
  position: "fixed",
  inset: 0,
  zIndex: 900,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  background: "rgba(0,0,0,0.5)",
} as const;

const dialogStyle = {
  width: "min(560px, 92vw)",
  maxHeight: "88vh",
  display: "flex",
  flexDirection: "column",
  borderRadius: 8,
  overflow: "hidden",
} as const;

const padStyle = { padding: "12px 16px" } as const;
const fieldStyle = { display: "grid", gap: 4 } as const;
const xStyle = {
  background: "transparent",
  border: "none",
  color: "inherit",
  cursor: "pointer",
  fontSize: 16,
} as const;
