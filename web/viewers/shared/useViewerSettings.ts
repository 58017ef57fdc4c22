// The settings the viewers read, in one hook so every viewer takes the same slice.
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore, type SettingsData } from "@/shell/stores/settingsStore";
import { resolvableFontList } from "@/shell/theme";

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
      // As the web view resolves them: names it would look up in vain cost every layout.
      fontFamilyDocument: resolvableFontList(s.fontFamilyDocument, s.customizations?.customCss),
      fontFamilyMono: resolvableFontList(s.fontFamilyMono, s.customizations?.customCss),
      tocVisible: s.tocVisible,
      tocMaxLevel: s.tocMaxLevel,
      tocWidth: s.tocWidth,
      maskSecretsDefault: s.maskSecretsDefault,
      allowScriptsByDefault: s.allowScriptsByDefault,
    })),
  );
}
