// The scrolling, themed frame of Markdown and plain text with its centred column.
import type { CSSProperties, ReactNode } from "react";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";

const MAX_WIDTHS: Record<string, string> = {
  sm: "36rem",
  md: "42rem",
  lg: "56rem",
  xl: "64rem",
  full: "none",
};
const PADDINGS: Record<string, string> = { compact: "0.75rem", normal: "1.5rem", wide: "2.5rem" };
const SPACINGS: Record<string, string> = { compact: "0.5em", normal: "1em", wide: "1.5em" };

export function documentMaxWidth(value: string): string {
  return Object.hasOwn(MAX_WIDTHS, value) ? MAX_WIDTHS[value] : "56rem";
}
export function documentPadding(value: string): string {
  return Object.hasOwn(PADDINGS, value) ? PADDINGS[value] : "1.5rem";
}
export function paragraphSpacing(value: string): string {
  return Object.hasOwn(SPACINGS, value) ? SPACINGS[value] : "1em";
}

export function DocumentFrame({ markdown, children }: { markdown: boolean; children: ReactNode }) {
  const s = useSettingsStore(
    useShallow((st) => ({
      documentMaxWidth: st.documentMaxWidth,
      documentPadding: st.documentPadding,
      paragraphSpacing: st.paragraphSpacing,
      documentZoom: st.documentZoom,
    })),
  );
  const frame: CSSProperties = { padding: documentPadding(s.documentPadding) };
  if (s.documentZoom !== 100) frame.zoom = `${s.documentZoom}%`;
  const column: CSSProperties & Record<string, string> = {
    maxWidth: documentMaxWidth(s.documentMaxWidth),
    margin: "0 auto",
  };
  if (markdown) column["--paragraph-spacing"] = paragraphSpacing(s.paragraphSpacing);
  return (
    <div className="themed-content h-full min-h-0 flex-1 overflow-auto" style={frame}>
      <div className="document-column" style={column}>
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
        className="plain-text-view"
        style={{
          whiteSpace: "pre-wrap",
          overflowWrap: "anywhere",
          wordBreak: "break-word",
          fontFamily: s.fontFamilyDocument,
          fontSize: `${s.fontSize}px`,
          lineHeight: s.lineHeight,
          color: "inherit",
          margin: 0,
        }}
      >
        {content}
      </pre>
    </DocumentFrame>
  );
}
