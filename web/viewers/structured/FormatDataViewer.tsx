import { useEffect, useMemo, useState } from "react";
import { flushSync } from "react-dom";
import { LoadingPlaceholder } from "../shared/LoadingPlaceholder";
import { useRefusableCommit } from "../shared/EditRefusedNotice";
import { EditRefused } from "../shared/textEdits";
import type { ViewerProps } from "../types";
import { pathExists, topLevelNodes, type DataPath, type DataTreeNode } from "./dataTree";
import { StructuredDataViewer } from "./StructuredDataViewer";

export interface DataFormat {
  label: string;
  language: string;
  /** Parses the whole text; throws with the reader's message. */
  parse: (content: string) => unknown;
  /**
   * `parse` for a large text, in slices between which the page goes on; rejects as it throws.
   * Meanwhile it may hand `partial` the value read so far.
   */
  parseInSlices?: (content: string, partial?: (value: unknown) => void) => Promise<unknown>;
  /** The new text after an edit, or null when nothing changes; may throw (`EditRefused` is shown). */
  editValue: (content: string, path: DataPath, value: unknown) => string | null;
  renameKey: (content: string, path: DataPath, newKey: string) => string | null;
}

/** Characters of a reader's message shown: a message may quote a line of megabytes whole. */
const MESSAGE_CHARS = 1000;

function errorMessage(error: unknown): string {
  const message = error instanceof Error ? error.message : String(error);
  return message.length > MESSAGE_CHARS ? `${message.slice(0, MESSAGE_CHARS)}…` : message;
}

/** Texts longer than this are parsed in slices when the format can. */
export const SLICED_PARSE_CHARS = 1 << 20;

interface Parsed {
  value: unknown;
  data: DataTreeNode[];
  error: string | null;
  /** What a large text's first parse has read so far: shown, not edited. */
  partial?: true;
}

const parsedValue = (value: unknown): Parsed => ({
  value,
  data: topLevelNodes(value),
  error: null,
});
const parseFailure = (error: unknown): Parsed => ({
  value: undefined,
  data: [],
  error: errorMessage(error),
});

/**
 * The parse of `content`; while a large text's first parse runs, what it has read so far (null
 * before its first slices). While a later one of the same file runs the previous result stays, so
 * the tree does not blink at every change.
 */
function useParsed(content: string, format: DataFormat, fileName: string): Parsed | null {
  const sliced = format.parseInSlices !== undefined && content.length > SLICED_PARSE_CHARS;
  const now = useMemo((): Parsed | null => {
    if (sliced) return null;
    try {
      return parsedValue(format.parse(content));
    } catch (error) {
      return parseFailure(error);
    }
  }, [content, format, sliced]);
  const [later, setLater] = useState<{ fileName: string; parsed: Parsed } | null>(null);
  useEffect(() => {
    if (!sliced || !format.parseInSlices) return;
    let current = true;
    const done = (parsed: Parsed) => current && setLater({ fileName, parsed });
    // Drawn before the reading goes on, which would otherwise come first.
    const soFar = (value: unknown) =>
      current &&
      flushSync(() =>
        setLater((shown) =>
          shown?.fileName === fileName && !shown.parsed.partial
            ? shown
            : { fileName, parsed: { ...parsedValue(value), partial: true } },
        ),
      );
    format.parseInSlices(content, soFar).then(
      (value) => done(parsedValue(value)),
      (error: unknown) => done(parseFailure(error)),
    );
    return () => {
      current = false;
    };
  }, [content, format, sliced, fileName]);
  if (!sliced) return now;
  return later?.fileName === fileName ? later.parsed : null;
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
  const parsed = useParsed(content, format, fileName);

  // Each edit reads the current text again; a failed read, edit or write writes nothing, and a
  // refused one says so.
  const { commit, notice } = useRefusableCommit(content, onChange);
  // A path that leads nowhere (the text changed under the field) is refused with the notice
  // rather than dropped without a word.
  const located = (path: DataPath) => {
    if (!parsed || !pathExists(parsed.value, path)) {
      throw new EditRefused("the edit cannot be located");
    }
  };

  if (!parsed) return <LoadingPlaceholder />;
  // Fields come once the whole document is read: an edit is located in the whole value.
  const editable = onChange !== undefined && !parsed.partial;

  const viewer = (
    <StructuredDataViewer
      data={parsed.data}
      fileName={fileName}
      format={format.label}
      rawContent={content}
      language={format.language}
      parseError={parsed.error}
      previewOnly={previewOnly}
      growing={parsed.partial}
      onLeafChange={
        editable
          ? (path, value) =>
              commit(() => {
                located(path);
                return format.editValue(content, path, value);
              })
          : undefined
      }
      onKeyChange={
        editable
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
