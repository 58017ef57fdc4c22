// The scrolling, themed frame of Markdown and plain text with its centred column.
import type { CSSProperties, ReactNode } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import {
  documentFrameStyle,
  documentMaxWidth,
  paragraphSpacing,
} from "@/shell/theme/documentMeasures";

export function DocumentFrame({ markdown, children }: { markdown: boolean; children: ReactNode }) {
  const s = useSettingsStore(
    useShallow((st) => ({
      documentMaxWidth: st.documentMaxWidth,
      documentPadding: st.documentPadding,
      paragraphSpacing: st.paragraphSpacing,
      documentZoom: st.documentZoom,
    })),
  );
  const frame = documentFrameStyle(s.documentPadding, s.documentZoom);
  const column: CSSProperties & Record<string, string> = {
    maxWidth: documentMaxWidth(s.documentMaxWidth),
  };
  if (markdown) column["--paragraph-spacing"] = paragraphSpacing(s.paragraphSpacing);
  return (
    <div className="themed-content h-full min-h-0 flex-1 overflow-auto" style={frame}>
      <div className="document-column mx-auto" style={column}>
        {children}
      </div>
    </div>
  );
}

/** The panel's own view of plain text: wrapped, in the document font. */
export function PlainTextView({ content }: { content: string }) {
  const s = useSettingsStore(
    useShallow((st) => ({
      fontFamilyDocument: st.fontFamilyDocument,
      fontSize: st.fontSize,
      lineHeight: st.lineHeight,
    })),
  );
  return (
    <DocumentFrame markdown={false}>
      <pre
        className="plain-text-view m-0 whitespace-pre-wrap text-inherit [overflow-wrap:anywhere] [word-break:break-word]"
        style={{
          fontFamily: s.fontFamilyDocument,
          fontSize: `${s.fontSize}px`,
          lineHeight: s.lineHeight,
        }}
      >
        {content}
      </pre>
    </DocumentFrame>
  );
}
