// The parts the panel loads on first use. Each resolves to the export of the same name.
import { lazy } from "react";

export const lazyViewerLoaders = {
  MonacoEditor: lazy(() =>
    import("@/workspace/editor/MonacoEditor").then((m) => ({ default: m.MonacoEditor })),
  ),
  CodeViewer: lazy(() =>
    import("@/viewers/code/CodeViewer").then((m) => ({ default: m.CodeViewer })),
  ),
  NotebookViewer: lazy(() =>
    import("@/viewers/notebook/NotebookViewer").then((m) => ({ default: m.NotebookViewer })),
  ),
  PdfViewer: lazy(() => import("@/viewers/pdf/PdfViewer").then((m) => ({ default: m.PdfViewer }))),
  EpubViewer: lazy(() =>
    import("@/viewers/epub/EpubViewer").then((m) => ({ default: m.EpubViewer })),
  ),
  DiffViewer: lazy(() =>
    import("@/workspace/diff/DiffViewer").then((m) => ({ default: m.DiffViewer })),
  ),
  OpenApiViewer: lazy(() =>
    import("@/viewers/openapi/OpenApiViewer").then((m) => ({ default: m.OpenApiViewer })),
  ),
  TexViewer: lazy(() => import("@/viewers/tex/TexViewer").then((m) => ({ default: m.TexViewer }))),
  OrgViewer: lazy(() => import("@/viewers/org/OrgViewer").then((m) => ({ default: m.OrgViewer }))),
  AsciiDocViewer: lazy(() =>
    import("@/viewers/asciidoc/AsciiDocViewer").then((m) => ({ default: m.AsciiDocViewer })),
  ),
  RstViewer: lazy(() => import("@/viewers/rst/RstViewer").then((m) => ({ default: m.RstViewer }))),
  SettingsContent: lazy(() =>
    import("@/shell/settings/SettingsContent").then((m) => ({ default: m.SettingsContent })),
  ),
  ChatTab: lazy(() => import("@/shell/settings/ChatTab").then((m) => ({ default: m.ChatTab }))),
};

/**
 * The Markdown renderer carries the math and highlighting libraries, so it too loads on first
 * use; it is not one of the thirteen.
 */
export const LazyMarkdownViewer = lazy(() =>
  import("@/viewers/markdown/MarkdownViewer").then((m) => ({ default: m.MarkdownViewer })),
);
