import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { DualViewFrame } from "../shared/DualViewFrame";
import { useViewerSettings } from "../shared/useViewerSettings";
import { toDataTreeNode, type DataTreeNode } from "../structured/dataTree";
import { StructuredDataViewer } from "../structured/StructuredDataViewer";
import type { ViewerProps } from "../types";
import { detectNfoKind, parseNfoXml } from "./nfo";

const LABELS = { xml: "NFO / XML", "ascii-art": "NFO / ASCII-Art", text: "NFO" } as const;

function readXml(content: string): { data: DataTreeNode[]; error: string | null } {
  try {
    const { name, value } = parseNfoXml(content);
    return { data: [toDataTreeNode(name, value)], error: null };
  } catch (error) {
    return { data: [], error: error instanceof Error ? error.message : "Invalid XML" };
  }
}

/** Information files: an XML tree, ASCII art as drawn, or plain text. The text is never converted. */
export function NfoViewer({
  content,
  fileName,
  previewOnly = false,
}: Pick<ViewerProps, "content" | "fileName" | "previewOnly">) {
  const { t } = useTranslation("viewers");
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const [view, setView] = useState<"structured" | "raw">("structured");
  const kind = useMemo(() => detectNfoKind(content), [content]);
  const xml = useMemo(() => (kind === "xml" ? readXml(content) : null), [kind, content]);
  const text = { fontFamily: fontFamilyMono, fontSize, lineHeight };

  let body;
  if (xml) {
    body = (
      <StructuredDataViewer
        data={xml.data}
        fileName={fileName}
        format={LABELS.xml}
        rawContent={content}
        language="xml"
        parseError={xml.error}
        previewOnly
      />
    );
  } else if (kind === "ascii-art") {
    body = (
      <div className="min-h-0 flex-1 overflow-auto p-4">
        <div className="cp437-notice mb-3 flex items-center gap-2 rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-3 py-2 text-xs text-[var(--theme-text-secondary)]">
          <svg
            width="14"
            height="14"
            viewBox="0 0 24 24"
            fill="none"
            stroke="currentColor"
            strokeWidth={2}
            aria-hidden="true"
          >
            <circle cx="12" cy="12" r="10" />
            <path d="M12 16v-4M12 8h.01" />
          </svg>
          <span>{t("viewers.nfo.cp437Notice")}</span>
        </div>
        <pre className="nfo-art m-0 overflow-x-auto whitespace-pre" style={text}>
          {content}
        </pre>
      </div>
    );
  } else {
    body = (
      <div className="min-h-0 flex-1 overflow-auto p-4">
        <pre className="nfo-text m-0 whitespace-pre-wrap break-words" style={text}>
          {content}
        </pre>
      </div>
    );
  }

  // Only XML has a source view of its own: other kinds are shown as written.
  return (
    <DualViewFrame
      className="nfo-viewer"
      previewOnly={previewOnly}
      label={LABELS[kind]}
      fileName={fileName}
      readViews={[{ value: "structured", label: t("viewers.nfo.structuredView") }]}
      rawLabel={xml ? t("viewers.nfo.rawView") : undefined}
      view={xml ? view : "structured"}
      onView={setView}
      rawLanguage="xml"
      content={content}
    >
      {body}
    </DualViewFrame>
  );
}
