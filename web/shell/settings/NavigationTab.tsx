import { useTranslation } from "react-i18next";
import {
  useSettingsStore,
  type AutoSaveMode,
  type SidebarIconSize,
  type TocPosition,
} from "@/shell/stores/settingsStore";
import { ButtonGroup, Field, Section, Select, Slider, Switch } from "./controls";
import { sliderLabel } from "./sliderLabel";
import { storeSetting } from "./storeSetting";

export function NavigationTab() {
  const { t } = useTranslation();
  const s = useSettingsStore();

  return (
    <>
      <Section title={t("settings.nav.tabsSection")}>
        <Switch
          label={t("settings.enableTabs")}
          description={t(s.tabsEnabled ? "settings.tabsEnabledDesc" : "settings.tabsDisabledDesc")}
          checked={s.tabsEnabled}
          onChange={(v) => storeSetting("tabsEnabled", v)}
        />
        <Switch
          label={t("settings.rememberOpenTabs")}
          description={t(
            s.rememberOpenTabs
              ? "settings.rememberOpenTabsEnabledDesc"
              : "settings.rememberOpenTabsDisabledDesc",
          )}
          checked={s.rememberOpenTabs}
          onChange={(v) => storeSetting("rememberOpenTabs", v)}
        />
        <Switch
          label={t("settings.tabsShowFileTypeIcons")}
          description={t(
            s.tabsShowFileTypeIcons
              ? "settings.tabsShowFileTypeIconsDesc"
              : "settings.tabsShowFileTypeIconsDisabledDesc",
          )}
          checked={s.tabsShowFileTypeIcons}
          onChange={(v) => storeSetting("tabsShowFileTypeIcons", v)}
        />
        {(
          [
            "hideFileExtensions",
            "confirmCloseUnsaved",
            "allowScriptsByDefault",
            "maskSecretsDefault",
          ] as const
        ).map((key) => (
          <Switch
            key={key}
            label={t(`settings.nav.${key}`)}
            description={t(`settings.nav.${key}Desc`)}
            checked={s[key]}
            onChange={(v) => storeSetting(key, v)}
          />
        ))}
      </Section>
      <Section title={t("settings.nav.autoSaveSection")}>
        <Field label={t("settings.nav.autoSave")}>
          <Select<AutoSaveMode>
            label={t("settings.nav.autoSave")}
            options={[
              { value: "off", label: t("settings.nav.autoSaveOff") },
              { value: "onFocusChange", label: t("settings.nav.autoSaveOnFocusChange") },
              { value: "afterDelay", label: t("settings.nav.autoSaveAfterDelay") },
            ]}
            value={s.autoSave}
            onChange={(v) => storeSetting("autoSave", v)}
          />
        </Field>
        {s.autoSave === "afterDelay" && (
          <Slider
            label={sliderLabel(t, "settings.nav.autoSaveDelayLabel", s.autoSaveDelay, "")}
            value={s.autoSaveDelay}
            min={1000}
            max={30000}
            step={1000}
            defaultValue={5000}
            ticks={["1s", "15s", "30s"]}
            onChange={(v) => storeSetting("autoSaveDelay", v)}
          />
        )}
      </Section>
      <Section title={t("settings.nav.tocSection")}>
        <Slider
          label={sliderLabel(t, "settings.tocUpTo", s.tocMaxLevel, "")}
          value={s.tocMaxLevel}
          min={1}
          max={6}
          step={1}
          defaultValue={3}
          ticks={["H1", "H2", "H3", "H4", "H5", "H6"]}
          onChange={(v) => storeSetting("tocMaxLevel", v)}
        />
        <Field label={t("settings.nav.tocPosition")}>
          <ButtonGroup<TocPosition>
            label={t("settings.nav.tocPosition")}
            options={[
              { value: "left", label: t("settings.nav.tocLeft") },
              { value: "right", label: t("settings.nav.tocRight") },
            ]}
            value={s.tocPosition}
            onChange={(v) => storeSetting("tocPosition", v)}
          />
        </Field>
      </Section>
      <Section title={t("settings.nav.sidebarSection")}>
        <Switch
          label={t("settings.nav.showHiddenWhenFiltering")}
          description={t("settings.nav.showHiddenWhenFilteringDesc")}
          checked={s.showHiddenWhenFiltering}
          onChange={(v) => storeSetting("showHiddenWhenFiltering", v)}
        />
        <Field label={t("settings.nav.sidebarIconSize")}>
          <ButtonGroup<SidebarIconSize>
            label={t("settings.nav.sidebarIconSize")}
            options={[
              { value: "small", label: t("settings.nav.sizeSmall") },
              { value: "medium", label: t("settings.nav.sizeMedium") },
              { value: "large", label: t("settings.nav.sizeLarge") },
            ]}
            value={s.sidebarIconSize}
            onChange={(v) => storeSetting("sidebarIconSize", v)}
          />
        </Field>
      </Section>
    </>
  );
}
