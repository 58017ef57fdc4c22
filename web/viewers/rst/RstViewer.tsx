import { SourceViewer } from "../markup/SourceViewer";
import type { MarkupViewerProps } from "../markup/MarkupFrame";
import { renderRstHtml } from "./rst";

export { renderRstHtml };

export function RstViewer(props: MarkupViewerProps) {
  return (
    <SourceViewer
      {...props}
      kind="rst"
      label="RST"
      render={renderRstHtml}
      placeholder="RST source..."
    />
  );
}
