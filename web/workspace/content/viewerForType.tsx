// Which viewer shows a document, in the preview pane of edit mode and outside edit mode.
import type { ReactNode, Ref } from "react";
import { getLanguage, type ViewType } from "@/shell/fileTypeRegistry";
import { BibViewer } from "@/viewers/bib/BibViewer";
import { CsvViewer } from "@/viewers/csv/CsvViewer";
import { TsvViewer } from "@/viewers/csv/TsvViewer";
import { HtmlViewer } from "@/viewers/html/HtmlViewer";
import { IgnoreFileViewer } from "@/viewers/ignore/IgnoreFileViewer";
import { ImageViewer } from "@/viewers/image/ImageViewer";
import { IniViewer } from "@/viewers/ini/IniViewer";
import { JsonViewer } from "@/viewers/json/JsonViewer";
import { LogViewer } from "@/viewers/log/LogViewer";
import { NfoViewer } from "@/viewers/nfo/NfoViewer";
import { PatchViewer } from "@/viewers/patch/PatchViewer";
import { PropertiesViewer } from "@/viewers/properties/PropertiesViewer";
import { SubtitleViewer } from "@/viewers/subtitle/SubtitleViewer";
import { SvgViewer } from "@/viewers/svg/SvgViewer";
import { TomlViewer } from "@/viewers/toml/TomlViewer";
import type { EpubTocItem } from "@/viewers/toc/EpubChapterToc";
import { YamlViewer } from "@/viewers/yaml/YamlViewer";
import { extensionOf } from "@/workspace/shared/paths";
import { DocumentFrame, PlainTextView } from "./DocumentFrame";
import { LazyMarkdownViewer, lazyViewerLoaders as L } from "./lazyViewerLoaders";
import type { EpubChapterState, EpubViewerHandle } from "@/viewers/viewerContracts";

export interface PreviewProps {
  viewType: ViewType;
  content: string;
  fileName: string;
  filePath: string;
  allowScripts: boolean;
  onChange: (content: string) => void;
  onToolbarControls: (controls: ReactNode | null) => void;
  onOpenFile: (path: string) => unknown;
}

/** The rendered view beside the editor; null for types that have none. */
export function PreviewViewer(p: PreviewProps): ReactNode {
  const common = { content: p.content, fileName: p.fileName, previewOnly: true };
  const editable = { ...common, onChange: p.onChange, onToolbarControls: p.onToolbarControls };
  switch (p.viewType) {
    case "markdown":
      return (
        <DocumentFrame markdown>
          <LazyMarkdownViewer
            content={p.content}
            currentFilePath={p.filePath}
            onOpenFile={p.onOpenFile}
          />
        </DocumentFrame>
      );
    case "html":
      return <HtmlViewer {...common} allowScripts={p.allowScripts} />;
    case "csv":
      return <CsvViewer {...editable} />;
    case "tsv":
      return <TsvViewer {...editable} />;
    case "json":
      return <JsonViewer {...editable} />;
    case "yaml":
      return <YamlViewer {...editable} />;
    case "toml":
      return <TomlViewer {...editable} />;
    case "ini":
      return <IniViewer {...editable} />;
    case "properties":
      return <PropertiesViewer {...editable} />;
    case "ignore":
      return <IgnoreFileViewer {...editable} />;
    case "svg":
      return <SvgViewer {...common} />;
    case "patch":
      return <PatchViewer {...common} />;
    case "nfo":
      return <NfoViewer {...common} />;
    case "openapi":
      return <L.OpenApiViewer {...common} onChange={p.onChange} />;
    case "subtitle":
      return <SubtitleViewer {...common} onChange={p.onChange} />;
    case "tex":
      return <L.TexViewer {...common} onChange={p.onChange} onOpenFile={p.onOpenFile} />;
    case "bib":
      return <BibViewer {...common} onChange={p.onChange} />;
    case "org":
      return <L.OrgViewer {...common} onChange={p.onChange} onOpenFile={p.onOpenFile} />;
    case "asciidoc":
      return <L.AsciiDocViewer {...common} onChange={p.onChange} onOpenFile={p.onOpenFile} />;
    case "rst":
      return <L.RstViewer {...common} onChange={p.onChange} onOpenFile={p.onOpenFile} />;
    default:
      return null;
  }
}

export interface EpubHooks {
  ref: Ref<EpubViewerHandle>;
  onTocLoad: (toc: EpubTocItem[]) => void;
  onBookTitle: (title: string) => void;
  onChapterChange: (state: EpubChapterState) => void;
}

export interface DocumentViewerProps {
  viewType: ViewType;
  isDiff: boolean;
  content: string;
  fileName: string;
  filePath: string;
  allowScriptsByDefault: boolean;
  onOpenFile: (path: string) => unknown;
  epub: EpubHooks;
}

/** The viewer outside edit mode, and for tabs that cannot be edited. */
export function DocumentViewer(p: DocumentViewerProps): ReactNode {
  const common = { content: p.content, fileName: p.fileName };
  if (p.isDiff) return <L.DiffViewer {...common} />;
  switch (p.viewType) {
    case "markdown":
      return (
        <DocumentFrame markdown>
          <LazyMarkdownViewer
            content={p.content}
            currentFilePath={p.filePath}
            onOpenFile={p.onOpenFile}
          />
        </DocumentFrame>
      );
    case "csv":
      return <CsvViewer {...common} />;
    case "tsv":
      return <TsvViewer {...common} />;
    case "json":
      return <JsonViewer {...common} />;
    case "yaml":
      return <YamlViewer {...common} />;
    case "toml":
      return <TomlViewer {...common} />;
    case "ini":
      return <IniViewer {...common} />;
    case "notebook":
      return <L.NotebookViewer {...common} />;
    case "log":
      return <LogViewer {...common} />;
    case "svg":
      return <SvgViewer {...common} />;
    case "openapi":
      return <L.OpenApiViewer {...common} />;
    case "subtitle":
      return <SubtitleViewer {...common} />;
    case "patch":
      return <PatchViewer {...common} />;
    case "tex":
      return <L.TexViewer {...common} onOpenFile={p.onOpenFile} />;
    case "bib":
      return <BibViewer {...common} />;
    case "org":
      return <L.OrgViewer {...common} onOpenFile={p.onOpenFile} />;
    case "asciidoc":
      return <L.AsciiDocViewer {...common} onOpenFile={p.onOpenFile} />;
    case "rst":
      return <L.RstViewer {...common} onOpenFile={p.onOpenFile} />;
    case "nfo":
      return <NfoViewer {...common} />;
    case "properties":
      return <PropertiesViewer {...common} />;
    case "ignore":
      return <IgnoreFileViewer {...common} />;
    case "image":
      return <ImageViewer src={p.content} fileName={p.fileName} />;
    case "pdf":
      return <L.PdfViewer src={p.content} fileName={p.fileName} />;
    case "epub":
      return (
        <L.EpubViewer
          ref={p.epub.ref}
          src={p.content}
          fileName={p.fileName}
          onTocLoad={p.epub.onTocLoad}
          onBookTitle={p.epub.onBookTitle}
          onChapterChange={p.epub.onChapterChange}
        />
      );
    case "html":
      return <HtmlViewer {...common} defaultAllowScripts={p.allowScriptsByDefault} />;
    case "text":
      return <PlainTextView content={p.content} />;
    default:
      return (
        <L.CodeViewer {...common} language={getLanguage(p.fileName, extensionOf(p.fileName))} />
      );
  }
}
