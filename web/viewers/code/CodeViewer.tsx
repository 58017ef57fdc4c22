import { useMemo } from "react";
import { ViewerHeader } from "../shared/ViewerHeader";
import { useViewerSettings } from "../shared/useViewerSettings";
import { CodeFrame } from "./CodeFrame";
import { highlightCode } from "./highlight";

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
  const { html } = useMemo(() => highlightCode(content, language), [content, language]);
  return (
    <div className="code-viewer flex h-full min-h-0 flex-col">
      {!hideHeader && <ViewerHeader label={language || "plaintext"} fileName={fileName} />}
      <CodeFrame
        content={content}
        html={html}
        language={language}
        fontSize={fontSize}
        lineHeight={lineHeight}
        fontFamily={fontFamilyMono}
      />
    </div>
  );
}
