import { useMemo, type ComponentType } from "react";
import { BlockBoundary } from "./BlockBoundary";
import { MarkupFrame, type MarkupFrameProps, type MarkupViewerProps } from "./MarkupFrame";
import { replaceSpan, type SourceSpan } from "./sourceEdit";

/** Replaces the text of one span of the source; undefined while the document is only read. */
export type SpanEdit = ((span: SourceSpan, text: string) => void) | undefined;

/** What a block markup brings: its header, its reader and the component drawing one block. */
export interface BlockMarkup<N extends { type: string; content: string }> {
  kind: MarkupFrameProps["kind"];
  /** The header's format label, shown as written. */
  label: string;
  rawLanguage: string;
  parse: (content: string) => N[];
  Block: ComponentType<{ node: N; source: string; edit: SpanEdit }>;
}

/**
 * A markup document rendered block by block. While editing (onChange given) the blocks become
 * fields; a commit replaces that block's text in the source and hands the document on.
 */
export function BlockMarkupViewer<N extends { type: string; content: string }>({
  markup,
  content,
  fileName,
  previewOnly = false,
  onChange,
  currentFilePath,
  onOpenFile,
}: MarkupViewerProps & { markup: BlockMarkup<N> }) {
  const { parse, Block } = markup;
  const nodes = useMemo(() => parse(content), [parse, content]);
  const edit: SpanEdit = onChange
    ? (span, text) => {
        const next = replaceSpan(content, span, text);
        if (next !== content) onChange(next);
      }
    : undefined;
  return (
    <MarkupFrame
      kind={markup.kind}
      label={markup.label}
      fileName={fileName}
      content={content}
      previewOnly={previewOnly}
      rawLanguage={markup.rawLanguage}
      currentFilePath={currentFilePath}
      onOpenFile={onOpenFile}
    >
      {nodes.map((node, index) => (
        <BlockBoundary key={`${index}:${node.type}`} source={node.content}>
          <Block node={node} source={content} edit={edit} />
        </BlockBoundary>
      ))}
    </MarkupFrame>
  );
}
