// Writing one setting from a control, with the usage event the few tracked keys send.
import { trackUsage } from "@/shell/trackUsage";
import {
  setterName,
  useSettingsStore,
  type SettingsData,
  type SettingsKey,
} from "@/shell/stores/settingsStore";

/** The settings whose changes are reported as "setting_changed". */
export const TRACKED_SETTINGS: readonly SettingsKey[] = [
  "editorLineNumbers",
  "editorWordWrap",
  "rememberOpenTabs",
  "confirmCloseUnsaved",
  "allowScriptsByDefault",
  "maskSecretsDefault",
  "autoSave",
];

export function storeSetting<K extends SettingsKey>(key: K, value: SettingsData[K]): void {
  const setter = (useSettingsStore.getState() as unknown as Record<string, unknown>)[
    setterName(key)
  ];
  if (typeof setter === "function") (setter as (v: SettingsData[K]) => void)(value);
  else useSettingsStore.setState({ [key]: value } as Partial<SettingsData>);
  if (TRACKED_SETTINGS.includes(key)) trackUsage("setting_changed", { key, value: String(value) });
}
