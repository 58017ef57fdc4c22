import { useTranslation } from "react-i18next";
import { CommitInput, CommitTextArea } from "../shared/CommitField";
import { firstLineEnd, LineEnds } from "../shared/lineEnds";
import { hasChildren, pathLabel, TypedText, type DataPath, type DataTreeNode } from "./dataTree";
import { VALUE_COLORS } from "./graphLayout";
import { MaskedValue } from "./MaskedValue";
import { isSensitiveEntry } from "./sensitive";

export interface DataTreeRowProps {
  node: DataTreeNode;
  path: DataPath;
  /** The path's id, which the open set and `onToggle` use. */
  id: string;
  depth: number;
  expanded: boolean;
  onToggle: (id: string) => void;
  masked: boolean;
  onLeafChange?: (path: DataPath, value: unknown) => void;
  onKeyChange?: (path: DataPath, newKey: string) => void;
  /** The row's height for a one-line value. */
  height?: number;
  /** The height each further line of a value adds. */
  lineHeight?: number;
}

function bigintSafe(_key: string, value: unknown): unknown {
  return typeof value === "bigint" ? value.toString() : value;
}

function copyValue(value: unknown): void {
  try {
    const text =
      typeof value === "string" || typeof value === "bigint"
        ? String(value)
        : JSON.stringify(value, bigintSafe, 2);
    void navigator.clipboard?.writeText(text ?? String(value)).catch(() => {});
  } catch {
    // Copying is best effort.
  }
}

function valueText(node: DataTreeNode): string {
  if (node.type === "null") return "null";
  return String(node.value);
}

const LINE_BREAK = /\r\n|\r|\n/;

/** Characters a shown line of a value holds: a value of megabytes laid out whole holds the window. */
const SHOWN_LINE_CHARS = 10_000;

/** The value's text as a row shows it: each line cut at SHOWN_LINE_CHARS, with an ellipsis. */
function shownText(text: string): string {
  if (text.length <= SHOWN_LINE_CHARS) return text;
  return text
    .split(LINE_BREAK)
    .map((line) => (line.length > SHOWN_LINE_CHARS ? `${line.slice(0, SHOWN_LINE_CHARS)}…` : line))
    .join("\n");
}

/** The lines a value is shown and edited on: more than one only for a string holding line breaks. */
export function valueLines(node: DataTreeNode): number {
  return node.type === "string" ? String(node.value).split(LINE_BREAK).length : 1;
}

// The text typed into a value field, for the node's own type. A number's or boolean's text is
// handed on as typed, for the format to read (and refuse where it is no such value there); a
// text field hands back line feeds, and each line kept gets back the value's own line end.
export function readTypedValue(node: DataTreeNode, text: string): unknown {
  if (node.type === "number" || node.type === "boolean") return new TypedText(node.type, text);
  const value = String(node.value);
  return new LineEnds(value).restore(text, firstLineEnd(value));
}

/** One row of the tree: arrow, key, and the collapsed summary or the leaf's value. */
export function DataTreeRow({
  node,
  path,
  depth,
  expanded,
  onToggle,
  masked,
  onLeafChange,
  onKeyChange,
  id,
  height,
  lineHeight,
}: DataTreeRowProps) {
  const { t } = useTranslation("viewers");
  const container = hasChildren(node);
  const isLeaf = !container;
  const editableValue =
    onLeafChange !== undefined &&
    (node.type === "string" || node.type === "number" || node.type === "boolean");
  const hidden =
    masked &&
    (node.type === "string" || node.type === "number") &&
    isSensitiveEntry(node.key, node.value);

  let summary = null;
  if (container && !expanded) {
    const n = node.childCount ?? 0;
    summary = (
      <span className="text-[var(--theme-text-muted)]">
        {node.type === "array"
          ? `[${t("viewers.json.items", { count: n })}]`
          : `{${t("viewers.json.keys", { count: n })}}`}
      </span>
    );
  }

  const lines = valueLines(node);
  const label = pathLabel(path);
  let value = null;
  if (isLeaf && node.type !== "object" && node.type !== "array") {
    const field =
      "rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 font-mono";
    if (editableValue && lines > 1) {
      value = (
        <CommitTextArea
          value={valueText(node)}
          onCommit={(text) => onLeafChange(path, readTypedValue(node, text))}
          autoRows
          aria-label={label}
          className={field + " resize-none whitespace-pre"}
          style={{ color: VALUE_COLORS[node.type], lineHeight: `${lineHeight}px` }}
        />
      );
    } else if (editableValue) {
      value = (
        <CommitInput
          value={valueText(node)}
          onCommit={(text) => onLeafChange(path, readTypedValue(node, text))}
          autoSize
          minChars={4}
          aria-label={label}
          className={field}
          style={{ color: VALUE_COLORS[node.type] }}
        />
      );
    } else {
      const shown = shownText(valueText(node));
      const text = node.type === "string" ? `"${shown}"` : shown;
      value = (
        <MaskedValue isMasked={hidden} rawValue={valueText(node)}>
          <span
            style={{ color: VALUE_COLORS[node.type] }}
            className={lines > 1 ? "whitespace-pre" : undefined}
          >
            {text}
          </span>
        </MaskedValue>
      );
    }
  }

  return (
    <div
      className={
        "data-tree-row group flex gap-1 whitespace-nowrap hover:bg-[var(--theme-bg-hover)] " +
        (lines > 1 ? "items-start" : "items-center")
      }
      style={
        lines > 1 && height !== undefined
          ? { paddingLeft: 20 + 18 * depth, minHeight: height + (lines - 1) * (lineHeight ?? 0) }
          : { paddingLeft: 20 + 18 * depth, height }
      }
      data-path={label}
    >
      <span
        className={
          "inline-block w-4 shrink-0 text-center text-xs" + (container ? " cursor-pointer" : "")
        }
        onClick={container ? () => onToggle(id) : undefined}
      >
        {container ? (expanded ? "▼" : "▶") : ""}
      </span>
      <span
        className={"text-[var(--theme-accent-text)]" + (container ? " cursor-pointer" : "")}
        onClick={container ? () => onToggle(id) : undefined}
      >
        {isLeaf && onKeyChange ? (
          <CommitInput
            value={node.key}
            onCommit={(text) => onKeyChange(path, text)}
            autoSize
            minChars={3}
            aria-label={`${label} key`}
            className="rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 text-[var(--theme-accent-text)]"
          />
        ) : (
          node.key
        )}
      </span>
      <span className="text-[var(--theme-text-muted)]">:</span>
      {summary}
      {value}
      {isLeaf && (
        <button
          type="button"
          title="Copy"
          className="invisible ml-2 rounded px-1 text-xs text-[var(--theme-text-muted)] hover:bg-[var(--theme-bg-active)] group-hover:visible"
          onClick={() => copyValue(node.value)}
        >
          <svg
            width="11"
            height="11"
            viewBox="0 0 24 24"
            fill="none"
            stroke="currentColor"
            strokeWidth={2}
            aria-hidden="true"
          >
            <rect x="9" y="9" width="12" height="12" rx="2" />
            <path d="M5 15V5a2 2 0 0 1 2-2h10" />
          </svg>
        </button>
      )}
    </div>
  );
}
