import { useTranslation } from "react-i18next";
import { CommitInput } from "../shared/CommitField";
import { hasChildren, type DataTreeNode } from "./dataTree";
import { VALUE_COLORS } from "./graphLayout";
import { MaskedValue } from "./MaskedValue";
import { isSensitiveEntry } from "./sensitive";

export interface DataTreeRowProps {
  node: DataTreeNode;
  path: string;
  depth: number;
  expanded: boolean;
  onToggle: (path: string) => void;
  masked: boolean;
  onLeafChange?: (path: string, value: unknown) => void;
  onKeyChange?: (path: string, newKey: string) => void;
  height?: number;
}

function bigintSafe(_key: string, value: unknown): unknown {
  return typeof value === "bigint" ? value.toString() : value;
}

function copyValue(value: unknown): void {
  try {
    const text = typeof value === "string" ? value : JSON.stringify(value, bigintSafe, 2);
    void navigator.clipboard?.writeText(text ?? String(value)).catch(() => {});
  } catch {
    // Copying is best effort.
  }
}

function valueText(node: DataTreeNode): string {
  if (node.type === "null") return "null";
  return String(node.value);
}

// The text typed into a value field, read as the node's own type.
export function readTypedValue(node: DataTreeNode, text: string): unknown {
  if (node.type === "number") return Number(text);
  if (node.type === "boolean") return text === "true";
  return text;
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
  height,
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

  let value = null;
  if (isLeaf && node.type !== "object" && node.type !== "array") {
    if (editableValue) {
      value = (
        <CommitInput
          value={valueText(node)}
          onCommit={(text) => onLeafChange(path, readTypedValue(node, text))}
          autoSize
          minChars={4}
          aria-label={path}
          className="rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 font-mono"
          style={{ color: VALUE_COLORS[node.type] }}
        />
      );
    } else {
      const text = node.type === "string" ? `"${valueText(node)}"` : valueText(node);
      value = (
        <MaskedValue isMasked={hidden} rawValue={valueText(node)}>
          <span style={{ color: VALUE_COLORS[node.type] }}>{text}</span>
        </MaskedValue>
      );
    }
  }

  return (
    <div
      className="data-tree-row group flex items-center gap-1 whitespace-nowrap hover:bg-[var(--theme-bg-hover)]"
      style={{ paddingLeft: 20 + 18 * depth, height }}
      data-path={path}
    >
      <span
        className={
          "inline-block w-4 shrink-0 text-center text-xs" + (container ? " cursor-pointer" : "")
        }
        onClick={container ? () => onToggle(path) : undefined}
      >
        {container ? (expanded ? "▼" : "▶") : ""}
      </span>
      <span
        className={"text-[var(--theme-accent-text)]" + (container ? " cursor-pointer" : "")}
        onClick={container ? () => onToggle(path) : undefined}
      >
        {isLeaf && onKeyChange ? (
          <CommitInput
            value={node.key}
            onCommit={(text) => onKeyChange(path, text)}
            autoSize
            minChars={3}
            aria-label={`${path} key`}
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
