import { useMemo } from "react";
import { useRefusableCommit } from "../shared/EditRefusedNotice";
import { EditRefused } from "../shared/textEdits";
import type { ViewerProps } from "../types";
import { pathExists, topLevelNodes, type DataTreeNode } from "./dataTree";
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
  const parsed = useMemo((): { value: unknown; data: DataTreeNode[]; error: string | null } => {
    try {
      const value = format.parse(content);
      return { value, data: topLevelNodes(value), error: null };
    } catch (error) {
      return { value: undefined, data: [], error: errorMessage(error) };
    }
  }, [content, format]);

  // Each edit reads the current text again; a failed read, edit or write writes nothing, and a
  // refused one says so.
  const { commit, notice } = useRefusableCommit(content, onChange);
  // A key holding a full stop reads as a dotted path that leads nowhere: such an edit is refused
  // with the notice rather than dropped without a word.
  const located = (path: string) => {
    if (!pathExists(parsed.value, path)) throw new EditRefused("the edit cannot be located");
  };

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
        onChange
          ? (path, value) =>
              commit(() => {
                located(path);
                return format.editValue(content, path, value);
              })
          : undefined
      }
      onKeyChange={
        onChange
          ? (path, key) =>
              commit(() => {
                located(path);
                return format.renameKey(content, path, key);
              })
          : undefined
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
