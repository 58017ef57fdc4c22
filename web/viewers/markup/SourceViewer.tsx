import { useMemo } from "react";
import { CommitTextArea } from "../shared/CommitField";
import { MarkupFrame, type MarkupFrameProps, type MarkupViewerProps } from "./MarkupFrame";

export interface SourceViewerProps extends MarkupViewerProps {
  kind: MarkupFrameProps["kind"];
  label: string;
  render: (text: string) => string;
  placeholder: string;
}

/**
 * A markup document converted to one HTML text. While editing (onChange given) a text area with
 * the whole source stands above the preview; leaving it hands a changed text on.
 */
export function SourceViewer({
  kind,
  label,
  render,
  placeholder,
  content,
  fileName,
  previewOnly = false,
  onChange,
  currentFilePath,
  onOpenFile,
}: SourceViewerProps) {
  const html = useMemo(() => render(content), [render, content]);
  return (
    <MarkupFrame
      kind={kind}
      label={label}
      fileName={fileName}
      content={content}
      previewOnly={previewOnly}
      rawLanguage="plaintext"
      currentFilePath={currentFilePath}
      onOpenFile={onOpenFile}
    >
      {onChange && (
        <CommitTextArea
          className="mb-4 w-full rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] p-2 font-mono text-sm text-[var(--theme-text-primary)]"
          rows={Math.max(6, content.split("\n").length)}
          placeholder={placeholder}
          value={content}
          onCommit={onChange}
          aria-label={placeholder}
        />
      )}
      <div className={`${kind}-document`} dangerouslySetInnerHTML={{ __html: html }} />
    </MarkupFrame>
  );
}
