import { useMemo } from "react";
import { useRefusableCommit } from "../shared/EditRefusedNotice";
import type { ViewerProps } from "../types";
import { topLevelNodes, type DataTreeNode } from "./dataTree";
import { StructuredDataViewer } from "./StructuredDataViewer";

export interface DataFormat {
  label: string;
  language: string;
  /** Parses the whole text; throws with the reader's message. */
  parse: (content: string) => unknown;
  /** The new text after an edit, or null when nothing changes; may throw (`EditRefused` is shown). */
  editValue: (content: string, path: string, value: unknown) => string | null;
  renameKey: (content: string, path: string, newKey: string) => string | null;
}

function errorMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Parses a document for `StructuredDataViewer` and writes its edits back through onChange. */
export function FormatDataViewer({
  format,
  content,
  fileName,
  previewOnly,
  onChange,
  onToolbarControls,
}: ViewerProps & { format: DataFormat }) {
  const parsed = useMemo((): { data: DataTreeNode[]; error: string | null } => {
    try {
      return { data: topLevelNodes(format.parse(content)), error: null };
    } catch (error) {
      return { data: [], error: errorMessage(error) };
    }
  }, [content, format]);

  // Each edit reads the current text again; a failed read, edit or write writes nothing, and a
  // refused one says so.
  const { commit, notice } = useRefusableCommit(content, onChange);

  const viewer = (
    <StructuredDataViewer
      data={parsed.data}
      fileName={fileName}
      format={format.label}
      rawContent={content}
      language={format.language}
      parseError={parsed.error}
      previewOnly={previewOnly}
      onLeafChange={
        onChange ? (path, value) => commit(() => format.editValue(content, path, value)) : undefined
      }
      onKeyChange={
        onChange ? (path, key) => commit(() => format.renameKey(content, path, key)) : undefined
      }
      onToolbarControls={onToolbarControls}
    />
  );
  if (!onChange) return viewer;
  return (
    <div className="flex h-full min-h-0 flex-col">
      {notice}
      <div className="min-h-0 flex-1">{viewer}</div>
    </div>
  );
}
