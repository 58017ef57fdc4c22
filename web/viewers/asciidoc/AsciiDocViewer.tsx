import { SourceViewer } from "../markup/SourceViewer";
import type { MarkupViewerProps } from "../markup/MarkupFrame";
import { renderAsciiDocHtml } from "./asciidoc";

export { renderAsciiDocHtml };

export function AsciiDocViewer(props: MarkupViewerProps) {
  return (
    <SourceViewer
      {...props}
      kind="asciidoc"
      label="ADOC"
      render={renderAsciiDocHtml}
      placeholder="AsciiDoc source..."
    />
  );
}
