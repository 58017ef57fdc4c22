import { useMemo } from "react";
import { ViewerHeader } from "../shared/ViewerHeader";
import { useViewerSettings } from "../shared/useViewerSettings";
import { CodeFrame } from "./CodeFrame";
import { highlightCode } from "./highlight";
import { LARGE_CODE } from "./lines";
import { useHighlightedLines } from "./useHighlightedLines";
import { WindowedCodeFrame } from "./WindowedCodeFrame";

export interface CodeViewerProps {
  content: string;
  /** A highlighting language id; "plaintext" or empty for none. */
  language?: string;
  fileName: string;
  hideHeader?: boolean;
}

/** Read-only highlighted text with line numbers: every raw view and plain source file. */
export function CodeViewer({
  content,
  language = "",
  fileName,
  hideHeader = false,
}: CodeViewerProps) {
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const large = content.length > LARGE_CODE;
  const { html } = useMemo(
    () => (large ? { html: null } : highlightCode(content, language)),
    [large, content, language],
  );
  const lines = useHighlightedLines(content, large ? language : "");
  const text = { fontSize, lineHeight, fontFamily: fontFamilyMono, language, content };
  return (
    <div className="code-viewer flex h-full min-h-0 flex-col">
      {!hideHeader && <ViewerHeader label={language || "plaintext"} fileName={fileName} />}
      {large ? <WindowedCodeFrame {...text} lines={lines} /> : <CodeFrame {...text} html={html} />}
    </div>
  );
}
