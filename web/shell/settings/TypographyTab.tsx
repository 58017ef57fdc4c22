import { useTranslation } from "react-i18next";
import {
  useSettingsStore,
  type DocumentMaxWidth,
  type Spacing,
} from "@/shell/stores/settingsStore";
import { monoFontOptions, uiFontOptions } from "@/shell/theme";
import { ButtonGroup, Field, FontPicker, Section, Slider } from "./controls";
import { sliderLabel } from "./sliderLabel";
import { storeSetting } from "./storeSetting";

export function TypographyTab() {
  const { t } = useTranslation();
  const s = useSettingsStore();
  const spacing: { value: Spacing; label: string }[] = [
    { value: "compact", label: t("settings.typography.spacingCompact") },
    { value: "normal", label: t("settings.typography.spacingNormal") },
    { value: "wide", label: t("settings.typography.spacingWide") },
  ];
  const widths: { value: DocumentMaxWidth; label: string }[] = [
    { value: "sm", label: "S — 640px" },
    { value: "md", label: "M — 768px" },
    { value: "lg", label: "L — 896px" },
    { value: "xl", label: "XL — 1024px" },
    { value: "full", label: t("settings.typography.documentMaxWidthFull") },
  ];

  return (
    <>
      <Section title={t("settings.typography.appSection")}>
        <FontPicker
          label={t("settings.typography.fontFamilyUI")}
          description={t("settings.typography.fontFamilyUIDesc")}
          options={uiFontOptions}
          value={s.fontFamilyUI}
          onChange={(v) => storeSetting("fontFamilyUI", v)}
        />
        <Slider
          label={sliderLabel(t, "settings.typography.fontSizeUI", s.fontSizeUI, "px")}
          value={s.fontSizeUI}
          min={12}
          max={24}
          step={1}
          defaultValue={14}
          ticks={["12px", "24px"]}
          onChange={(v) => storeSetting("fontSizeUI", v)}
        />
      </Section>
      <Section title={t("settings.typography.documentsSection")}>
        <FontPicker
          label={t("settings.typography.fontFamilyDocument")}
          description={t("settings.typography.fontFamilyDocumentDesc")}
          options={uiFontOptions}
          value={s.fontFamilyDocument}
          onChange={(v) => storeSetting("fontFamilyDocument", v)}
        />
        <FontPicker
          label={t("settings.typography.fontFamilyMono")}
          description={t("settings.typography.fontFamilyMonoDesc")}
          options={monoFontOptions}
          value={s.fontFamilyMono}
          onChange={(v) => storeSetting("fontFamilyMono", v)}
        />
        <Slider
          label={sliderLabel(t, "settings.fontSize", s.fontSize, "px")}
          value={s.fontSize}
          min={12}
          max={24}
          step={1}
          defaultValue={16}
          ticks={["12px", "24px"]}
          onChange={(v) => storeSetting("fontSize", v)}
        />
        <Slider
          label={sliderLabel(t, "settings.lineHeight", s.lineHeight, "")}
          value={s.lineHeight}
          min={1.2}
          max={2.0}
          step={0.1}
          defaultValue={1.6}
          ticks={["1.2", "2.0"]}
          onChange={(v) => storeSetting("lineHeight", Math.round(v * 10) / 10)}
        />
        <Field
          label={t("settings.typography.documentMaxWidth")}
          description={t("settings.typography.documentMaxWidthDesc")}
        >
          <ButtonGroup
            label={t("settings.typography.documentMaxWidth")}
            options={widths}
            value={s.documentMaxWidth}
            onChange={(v) => storeSetting("documentMaxWidth", v)}
          />
        </Field>
        <Field label={t("settings.typography.paragraphSpacing")}>
          <ButtonGroup
            label={t("settings.typography.paragraphSpacing")}
            options={spacing}
            value={s.paragraphSpacing}
            onChange={(v) => storeSetting("paragraphSpacing", v)}
          />
        </Field>
        <Field label={t("settings.typography.documentPadding")}>
          <ButtonGroup
            label={t("settings.typography.documentPadding")}
            options={spacing}
            value={s.documentPadding}
            onChange={(v) => storeSetting("documentPadding", v)}
          />
        </Field>
        <Slider
          label={sliderLabel(t, "settings.typography.documentZoom", s.documentZoom, "%")}
          value={s.documentZoom}
          min={80}
          max={150}
          step={5}
          defaultValue={100}
          ticks={["80%", "100%", "150%"]}
          onChange={(v) => storeSetting("documentZoom", v)}
        />
      </Section>
    </>
  );
}
