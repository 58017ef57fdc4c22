// The panel's parts that load on first use, beside the viewers the registry loads and the code
// editor (codeEditorLoader.ts). Each resolves to the export of the same name.
import { lazy } from "react";

export const lazyViewerLoaders = {
  DiffViewer: lazy(() =>
    import("@/workspace/diff/DiffViewer").then((m) => ({ default: m.DiffViewer })),
  ),
  SettingsContent: lazy(() =>
    import("@/shell/settings/SettingsContent").then((m) => ({ default: m.SettingsContent })),
  ),
  ChatTab: lazy(() => import("@/shell/settings/ChatTab").then((m) => ({ default: m.ChatTab }))),
};
