// Stand-ins for the on-demand viewers that are not built yet: each shows the file's raw text in
// the code view under the name the panel loads it by.
import { CodeViewer } from "@/viewers/code/CodeViewer";
import type { EpubViewerProps, SourceViewerProps } from "../viewerContracts";

/** A data URL is shown only by its start: the whole of a book or PDF is no use as text. */
const SOURCE_PREVIEW_CHARS = 1000;

function RawSource({ src, fileName }: SourceViewerProps) {
  const shown = src.length > SOURCE_PREVIEW_CHARS ? `${src.slice(0, SOURCE_PREVIEW_CHARS)}…` : src;
  return <CodeViewer content={shown} fileName={fileName} language="plaintext" />;
}

export const PdfViewer = RawSource;
export function EpubViewer({ src, fileName }: EpubViewerProps) {
  return <RawSource src={src} fileName={fileName} />;
}
