import { useMemo } from "react";
import { BlockBoundary } from "../markup/BlockBoundary";
import { MarkupFrame, type MarkupViewerProps } from "../markup/MarkupFrame";
import { replaceSpan } from "../markup/sourceEdit";
import { parseOrgDocument, writeOrgDocument } from "./org";
import { OrgBlock, type OrgEdit } from "./OrgBlock";

export { parseOrgDocument, writeOrgDocument };

/**
 * An Org document rendered block by block. While editing (onChange given) its blocks become
 * fields; a commit replaces that block's text in the source and hands the document on.
 */
export function OrgViewer({
  content,
  fileName,
  previewOnly = false,
  onChange,
  currentFilePath,
  onOpenFile,
}: MarkupViewerProps) {
  const nodes = useMemo(() => parseOrgDocument(content), [content]);
  const edit: OrgEdit = onChange
    ? (span, text) => {
        const next = replaceSpan(content, span, text);
        if (next !== content) onChange(next);
      }
    : undefined;
  return (
    <MarkupFrame
      kind="org"
      label="ORG"
      fileName={fileName}
      content={content}
      previewOnly={previewOnly}
      rawLanguage="plaintext"
      currentFilePath={currentFilePath}
      onOpenFile={onOpenFile}
    >
      {nodes.map((node, index) => (
        <BlockBoundary key={`${index}:${node.type}`} source={node.content}>
          <OrgBlock node={node} source={content} edit={edit} />
        </BlockBoundary>
      ))}
    </MarkupFrame>
  );
}
