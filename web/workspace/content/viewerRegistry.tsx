// Which viewer shows each view type: one render a type, joined here to the type's plain-data
// record in shell/formats.ts, which says what the panel may do with it.
import { lazy, type ComponentType, type ReactNode } from "react";
import { getLanguage } from "@/shell/fileTypeRegistry";
import { FORMATS, type PreviewHands, type ViewType } from "@/shell/formats";
import { useAppStore } from "@/shell/stores/appStore";
import { BibViewer } from "@/viewers/bib/BibViewer";
import { CsvViewer } from "@/viewers/csv/CsvViewer";
import { EpubReader } from "@/viewers/epub/EpubReader";
import { TsvViewer } from "@/viewers/csv/TsvViewer";
import { HtmlViewer } from "@/viewers/html/HtmlViewer";
import { IgnoreFileViewer } from "@/viewers/ignore/IgnoreFileViewer";
import { ImageViewer } from "@/viewers/image/ImageViewer";
import { IniViewer, PropertiesViewer } from "@/viewers/keyvalue/keyValueViewers";
import { JsonViewer } from "@/viewers/json/JsonViewer";
import { LogViewer } from "@/viewers/log/LogViewer";
import { whenPageIdle, whenPageReady } from "@/viewers/markdown/loadAhead";
import type { MarkupViewerProps } from "@/viewers/markup/MarkupFrame";
import { NfoViewer } from "@/viewers/nfo/NfoViewer";
import { PatchViewer } from "@/viewers/patch/PatchViewer";
import { LoadingPlaceholder } from "@/viewers/shared/LoadingPlaceholder";
import { SubtitleViewer } from "@/viewers/subtitle/SubtitleViewer";
import { SvgViewer } from "@/viewers/svg/SvgViewer";
import { TomlViewer } from "@/viewers/toml/TomlViewer";
import type { ViewerProps } from "@/viewers/types";
import type { SourceViewerProps } from "@/viewers/viewerContracts";
import { YamlViewer } from "@/viewers/yaml/YamlViewer";
import { extensionOf } from "@/workspace/shared/paths";
import { DocumentFrame, PlainTextView } from "./DocumentFrame";
import { loadMarkdownViewer, useMarkdownViewerModule } from "./markdownViewerLoader";

// The heavier viewers load on first use; each resolves to the export of the same name.
const CodeViewer = lazy(() =>
  import("@/viewers/code/CodeViewer").then((m) => ({ default: m.CodeViewer })),
);
const NotebookViewer = lazy(() =>
  import("@/viewers/notebook/NotebookViewer").then((m) => ({ default: m.NotebookViewer })),
);
const PdfViewer = lazy(() =>
  import("@/viewers/pdf/PdfViewer").then((m) => ({ default: m.PdfViewer })),
);
const OpenApiViewer = lazy(() =>
  import("@/viewers/openapi/OpenApiViewer").then((m) => ({ default: m.OpenApiViewer })),
);
const TexViewer = lazy(() =>
  import("@/viewers/tex/TexViewer").then((m) => ({ default: m.TexViewer })),
);
const OrgViewer = lazy(() =>
  import("@/viewers/org/OrgViewer").then((m) => ({ default: m.OrgViewer })),
);
const AsciiDocViewer = lazy(() =>
  import("@/viewers/asciidoc/AsciiDocViewer").then((m) => ({ default: m.AsciiDocViewer })),
);
const RstViewer = lazy(() =>
  import("@/viewers/rst/RstViewer").then((m) => ({ default: m.RstViewer })),
);
// The Markdown renderer loads ahead, once the page is idle, and runs its pipeline once, so the
// first document opened waits for neither its script nor the compiling of its code. A document
// shown before it has loaded shows the delayed placeholder meanwhile, as the lazy viewers do
// (without suspending: see moduleLoader.ts); a failed load goes to the viewer's error boundary.
function MarkdownDocument(p: ShownDocument) {
  const m = useMarkdownViewerModule();
  if (!m) return <LoadingPlaceholder />;
  return (
    <DocumentFrame markdown>
      <m.MarkdownViewer
        content={p.content}
        currentFilePath={p.filePath}
        onOpenFile={p.onOpenFile}
      />
    </DocumentFrame>
  );
}
whenPageIdle(() => void loadMarkdownViewer().then((m) => m.warmUpHere()), whenFolderShown);
// Its style sheets and the document fonts come first, as soon as the page is ready.
whenPageReady(() => void import("@/viewers/markdown/warmUpStyles").then((m) => m.warmUpStyles()));

/** Calls back once a folder's tree is shown: its Markdown files may be opened at once. */
function whenFolderShown(shown: () => void): void {
  if (useAppStore.getState().folderTree) {
    shown();
    return;
  }
  const stop = useAppStore.subscribe((s) => {
    if (!s.folderTree) return;
    stop();
    shown();
  });
}

/** What every viewer is shown with. */
export interface ShownDocument {
  content: string;
  fileName: string;
  filePath: string;
  onOpenFile: (path: string) => unknown;
}

/** Outside edit mode. */
export interface ViewInput extends ShownDocument {
  allowScriptsByDefault: boolean;
}

/** In the preview pane beside the editor. */
export interface PreviewInput extends ShownDocument {
  allowScripts: boolean;
  onChange: (content: string) => void;
  onToolbarControls: (controls: ReactNode | null) => void;
}

export type { PreviewHands } from "@/shell/formats";

export interface ViewerRow {
  /** The text opens in the editor; the binary views and notebooks are read only. */
  edits: boolean;
  /** The view goes into the print area; PDF, images and books do not. */
  prints: boolean;
  /** A right click opens the viewer menu; a book has its own bar instead. */
  menu: boolean;
  /** The rendered view beside the editor; absent for types that have none. */
  preview?: { hands: PreviewHands; render: (p: PreviewInput) => ReactNode };
  /** The viewer outside edit mode. */
  view: (p: ViewInput) => ReactNode;
}

/** How a type is drawn; its preview, if the record gives it one, hands back what the record says. */
interface ViewerRender {
  view: (p: ViewInput) => ReactNode;
  preview?: (p: PreviewInput, hands: PreviewHands) => ReactNode;
}

/** The text's props in the preview pane, as far as `hands` lets the viewer change things. */
function previewProps(p: PreviewInput, hands: PreviewHands): ViewerProps {
  return {
    content: p.content,
    fileName: p.fileName,
    previewOnly: true,
    onChange: hands === "nothing" ? undefined : p.onChange,
    onToolbarControls: hands === "edits and toolbar" ? p.onToolbarControls : undefined,
  };
}

/** A viewer of the text, its preview handing back what `hands` says. */
function text(Viewer: ComponentType<ViewerProps>): ViewerRender {
  return {
    view: (p) => <Viewer content={p.content} fileName={p.fileName} />,
    preview: (p, hands) => <Viewer {...previewProps(p, hands)} />,
  };
}

/** A markup viewer: its preview hands back edits, and its links open files in tabs. */
function markup(Viewer: ComponentType<MarkupViewerProps>): ViewerRender {
  return {
    view: (p) => <Viewer content={p.content} fileName={p.fileName} onOpenFile={p.onOpenFile} />,
    preview: (p, hands) => <Viewer {...previewProps(p, hands)} onOpenFile={p.onOpenFile} />,
  };
}

/** A view of the file's bytes, handed over as a data URL. */
function source(Viewer: ComponentType<SourceViewerProps>): ViewerRender {
  return { view: (p) => <Viewer src={p.content} fileName={p.fileName} /> };
}

const markdown = (p: ShownDocument) => <MarkdownDocument {...p} />;

const code: ViewerRender = {
  view: (p) => (
    <CodeViewer
      content={p.content}
      fileName={p.fileName}
      language={getLanguage(p.fileName, extensionOf(p.fileName))}
    />
  ),
};

const RENDERS: Readonly<Record<ViewType, ViewerRender>> = {
  markdown: { view: markdown, preview: markdown },
  html: {
    view: (p) => (
      <HtmlViewer
        content={p.content}
        fileName={p.fileName}
        defaultAllowScripts={p.allowScriptsByDefault}
      />
    ),
    preview: (p) => (
      <HtmlViewer
        content={p.content}
        fileName={p.fileName}
        previewOnly
        allowScripts={p.allowScripts}
      />
    ),
  },
  csv: text(CsvViewer),
  tsv: text(TsvViewer),
  json: text(JsonViewer),
  yaml: text(YamlViewer),
  toml: text(TomlViewer),
  ini: text(IniViewer),
  properties: text(PropertiesViewer),
  ignore: text(IgnoreFileViewer),
  svg: text(SvgViewer),
  patch: text(PatchViewer),
  nfo: text(NfoViewer),
  openapi: text(OpenApiViewer),
  subtitle: text(SubtitleViewer),
  bib: text(BibViewer),
  tex: markup(TexViewer),
  org: markup(OrgViewer),
  asciidoc: markup(AsciiDocViewer),
  rst: markup(RstViewer),
  notebook: { view: (p) => <NotebookViewer content={p.content} fileName={p.fileName} /> },
  log: text(LogViewer),
  image: source(ImageViewer),
  pdf: source(PdfViewer),
  epub: source(EpubReader),
  text: { view: (p) => <PlainTextView content={p.content} /> },
  code,
  info: code,
};

function row(viewType: ViewType): ViewerRow {
  const { edits, prints, menu, preview: hands } = FORMATS.find((f) => f.viewType === viewType)!;
  const { view, preview } = RENDERS[viewType];
  if (hands && !preview) throw new Error(`the ${viewType} viewer has no preview`);
  return {
    edits,
    prints,
    menu,
    view,
    preview: hands && preview ? { hands, render: (p) => preview(p, hands) } : undefined,
  };
}

export const VIEWERS: Readonly<Record<ViewType, ViewerRow>> = Object.fromEntries(
  FORMATS.map((f) => [f.viewType, row(f.viewType)]),
) as unknown as Record<ViewType, ViewerRow>;

/** Whether the type has a rendered view beside the editor. */
export function hasPreviewMode(viewType: ViewType): boolean {
  return VIEWERS[viewType].preview !== undefined;
}
