// The settings the viewers read, in one hook so every viewer takes the same slice.
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore, type SettingsData } from "@/shell/stores/settingsStore";

export type ViewerSettings = Pick<
  SettingsData,
  | "fontSize"
  | "lineHeight"
  | "fontFamilyDocument"
  | "fontFamilyMono"
  | "tocVisible"
  | "tocMaxLevel"
  | "tocWidth"
  | "maskSecretsDefault"
  | "allowScriptsByDefault"
>;

export function useViewerSettings(): ViewerSettings {
  return useSettingsStore(
    useShallow((s) => ({
      fontSize: s.fontSize,
      lineHeight: s.lineHeight,
      fontFamilyDocument: s.fontFamilyDocument,
      fontFamilyMono: s.fontFamilyMono,
      tocVisible: s.tocVisible,
      tocMaxLevel: s.tocMaxLevel,
      tocWidth: s.tocWidth,
      maskSecretsDefault: s.maskSecretsDefault,
      allowScriptsByDefault: s.allowScriptsByDefault,
    })),
  );
}
