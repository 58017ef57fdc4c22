import "katex/dist/katex.min.css";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import { useViewerSettings } from "../shared/useViewerSettings";
import { ViewerHeader } from "../shared/ViewerHeader";
import { ViewSwitch } from "../shared/ViewSwitch";
import { useDocumentLinks, type DocumentLinkOptions } from "./documentLinks";
import type { ViewerProps } from "../types";

/** What the markup viewers take: the viewer props and, optionally, how links find files. */
export type MarkupViewerProps = ViewerProps & DocumentLinkOptions;

export type MarkupKind = "org" | "tex" | "rst" | "asciidoc";

export interface MarkupFrameProps extends DocumentLinkOptions {
  kind: MarkupKind;
  /** The header's format label, shown as written ("ORG", "LaTeX"). */
  label: string;
  fileName: string;
  content: string;
  previewOnly: boolean;
  /** The raw view's highlighting language. */
  rawLanguage: string;
  /** The rendered document. */
  children: ReactNode;
}

// Generated markup carries no classes for links and inline code; the column styles them.
const COLUMN_CLASS =
  "markup-preview mx-auto max-w-3xl p-6 text-[var(--theme-text-primary)] " +
  "[&_a]:text-[var(--theme-accent-text)] [&_a]:underline [&_a]:cursor-pointer " +
  "[&_:not(pre)>code]:rounded [&_:not(pre)>code]:bg-[var(--theme-bg-secondary)] [&_:not(pre)>code]:px-1 [&_code]:font-mono";

/**
 * The common frame of the markup viewers: a header with the Preview/Raw switch (not in the
 * preview pane), the raw source in the code view, and the rendered document in a centred column.
 */
export function MarkupFrame({
  kind,
  label,
  fileName,
  content,
  previewOnly,
  rawLanguage,
  children,
  currentFilePath,
  onOpenFile,
}: MarkupFrameProps) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyDocument } = useViewerSettings();
  const [view, setView] = useState<"preview" | "raw">("preview");
  const onLink = useDocumentLinks({ currentFilePath, onOpenFile });

  const preview = (
    <div className={`${kind}-viewer themed-content min-h-0 flex-1 overflow-auto`}>
      <div
        className={COLUMN_CLASS}
        style={{ fontSize: `${fontSize}px`, lineHeight, fontFamily: fontFamilyDocument }}
        onClick={onLink}
        onAuxClick={onLink}
      >
        {children}
      </div>
    </div>
  );

  if (previewOnly) return <div className="flex h-full min-h-0 flex-col">{preview}</div>;
  return (
    <div className="flex h-full min-h-0 flex-col">
      <ViewerHeader label={label} labelAsWritten fileName={fileName}>
        <ViewSwitch
          options={[
            { value: "preview", label: t(`viewers.${kind}.previewView`) },
            { value: "raw", label: t(`viewers.${kind}.rawView`) },
          ]}
          value={view}
          onChange={setView}
        />
      </ViewerHeader>
      {view === "preview" ? (
        preview
      ) : (
        <div className="min-h-0 flex-1">
          <LazyCodeViewer content={content} language={rawLanguage} fileName={fileName} hideHeader />
        </div>
      )}
    </div>
  );
}
