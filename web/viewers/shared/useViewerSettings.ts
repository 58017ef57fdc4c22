// The settings the viewers read. Kept behind one hook so the viewers do not depend on the
// store's module layout; until the settings store is wired in, the defaults apply.
export interface ViewerSettings {
  fontSize: number;
  lineHeight: number;
  fontFamilyDocument: string;
  fontFamilyMono: string;
  tocVisible: boolean;
  tocMaxLevel: number;
  tocWidth: number;
  maskSecretsDefault: boolean;
  allowScriptsByDefault: boolean;
}

export const defaultViewerSettings: ViewerSettings = {
  fontSize: 16,
  lineHeight: 1.6,
  fontFamilyDocument: "Inter, system-ui, -apple-system, sans-serif",
  fontFamilyMono: "ui-monospace, SFMono-Regular, 'SF Mono', Menlo, Consolas, monospace",
  tocVisible: true,
  tocMaxLevel: 3,
  tocWidth: 256,
  maskSecretsDefault: true,
  allowScriptsByDefault: false,
};

export function useViewerSettings(): ViewerSettings {
  return defaultViewerSettings;
}
