import { lazy, Suspense } from "react";
import { ViewerHeader } from "../shared/ViewerHeader";
import { useViewerSettings } from "../shared/useViewerSettings";
import { CodeFrame } from "./CodeFrame";
import type { CodeViewerProps } from "./CodeViewer";
import { LARGE_CODE } from "./lines";
import { WindowedCodeFrame } from "./WindowedCodeFrame";

// The highlighter and its grammars load with the first code view, not with the page.
const CodeViewerChunk = lazy(() => import("./CodeViewer").then((m) => ({ default: m.CodeViewer })));

/** Plain text with line numbers until the highlighted view has loaded. */
function PlainCode({ content, language = "", fileName, hideHeader = false }: CodeViewerProps) {
  const { fontSize, lineHeight, fontFamilyMono } = useViewerSettings();
  const text = { fontSize, lineHeight, fontFamily: fontFamilyMono, language, content };
  return (
    <div className="code-viewer flex h-full min-h-0 flex-col">
      {!hideHeader && <ViewerHeader label={language || "plaintext"} fileName={fileName} />}
      {content.length > LARGE_CODE ? (
        <WindowedCodeFrame {...text} lines={null} />
      ) : (
        <CodeFrame {...text} html={null} />
      )}
    </div>
  );
}

/**
 * The code view for other viewers' raw views: same props as `CodeViewer`, loaded on demand,
 * showing the plain text meanwhile so nothing flashes.
 */
export function LazyCodeViewer(props: CodeViewerProps) {
  return (
    <Suspense fallback={<PlainCode {...props} />}>
      <CodeViewerChunk {...props} />
    </Suspense>
  );
}
