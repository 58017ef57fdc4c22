import { BlockMarkupViewer, type BlockMarkup, type SpanEdit } from "../markup/BlockMarkupViewer";
import type { MarkupViewerProps } from "../markup/MarkupFrame";
import { renderMath } from "../markup/math";
import { spanText } from "../markup/sourceEdit";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { parseTexDocument, writeTexDocument, type TexNode } from "./tex";
import { renderTexText } from "./texText";

export { parseTexDocument, writeTexDocument };

const HEADING_SIZES = ["text-3xl", "text-2xl", "text-xl", "text-lg", "text-base", "text-sm"];
const FIELD =
  "w-full rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-2 py-1 text-[var(--theme-text-primary)]";

function TexBlock({ node, source, edit }: { node: TexNode; source: string; edit: SpanEdit }) {
  const span = node.source;
  switch (node.type) {
    case "command":
      return null;
    case "heading": {
      const level = Math.min(Math.max(node.level ?? 2, 0), 5);
      const Tag = `h${Math.min(level + 1, 6)}` as "h1";
      return (
        <Tag className={`${HEADING_SIZES[level]} mb-3 mt-6 font-bold`}>
          {edit && span ? (
            <CommitInput
              className={FIELD}
              value={spanText(source, span)}
              onCommit={(text) => edit(span, text)}
              aria-label="Heading"
            />
          ) : (
            node.content
          )}
        </Tag>
      );
    }
    case "math-block": {
      const value = span ? spanText(source, span) : "";
      return (
        <div className="tex-math my-4">
          <div
            className="overflow-x-auto"
            dangerouslySetInnerHTML={{ __html: renderMath(node.content, true) }}
          />
          {edit && span && (
            <CommitTextArea
              className={`${FIELD} mt-2 font-mono text-sm`}
              rows={Math.max(1, value.trim().split("\n").length)}
              value={value}
              title="Edit LaTeX"
              aria-label="Edit LaTeX"
              onCommit={(text) => edit(span, text)}
            />
          )}
        </div>
      );
    }
    default: {
      if (edit && span) {
        const value = spanText(source, span);
        return (
          <CommitTextArea
            className={`${FIELD} my-2`}
            rows={Math.max(2, value.split("\n").length)}
            value={value}
            aria-label="Text"
            onCommit={(text) => edit(span, text)}
          />
        );
      }
      return (
        <div
          className="tex-text [&_p]:my-2"
          dangerouslySetInnerHTML={{ __html: renderTexText(node.content) }}
        />
      );
    }
  }
}

const tex: BlockMarkup<TexNode> = {
  kind: "tex",
  label: "LaTeX",
  rawLanguage: "tex",
  parse: parseTexDocument,
  Block: TexBlock,
};

/**
 * A LaTeX document rendered block by block, math through KaTeX. While editing (onChange given)
 * headings, math and text become fields; a commit replaces that text alone in the source.
 */
export function TexViewer(props: MarkupViewerProps) {
  return <BlockMarkupViewer markup={tex} {...props} />;
}
