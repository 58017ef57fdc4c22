import { CommitInput, CommitTextArea } from "../shared/CommitField";
import type { SpanEdit } from "../markup/BlockMarkupViewer";
import { spanText, type SourceSpan } from "../markup/sourceEdit";
import {
  isNumberedItem,
  listItemMarker,
  listItemText,
  tableRows,
  TODO_STATES,
  type OrgNode,
} from "./org";
import { renderOrgInline } from "./orgInline";

const HEADING_SIZES = ["text-3xl", "text-2xl", "text-xl", "text-lg", "text-base"];
const STATE_CLASSES: Record<string, string> = {
  TODO: "bg-yellow-100 text-yellow-800",
  DONE: "bg-green-100 text-green-800",
  "IN-PROGRESS": "bg-blue-100 text-blue-800",
  WAITING: "bg-orange-100 text-orange-800",
  CANCELLED: "bg-red-100 text-red-800 line-through",
};
const BADGE = "mr-2 rounded px-1.5 py-0.5 align-middle text-xs font-semibold";
const FIELD =
  "w-full rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-2 py-1 text-[var(--theme-text-primary)]";

const inline = (text: string) => ({ __html: renderOrgInline(text) });
const rowsFor = (text: string, least: number) => Math.max(least, text.split("\n").length);

function Heading({ node, source, edit }: { node: OrgNode; source: string; edit: SpanEdit }) {
  const level = Math.min(Math.max(node.level ?? 1, 1), 6);
  const Tag = `h${level}` as "h1";
  const size = HEADING_SIZES[Math.min(level, 5) - 1];
  const span = node.source?.text;
  const stateSpan = node.source?.state;
  const state = node.todoState;
  return (
    <Tag className={`${size} mb-3 mt-6 flex items-center font-bold`}>
      {node.type === "todo" &&
        (edit && stateSpan ? (
          <select
            className={`${BADGE} ${STATE_CLASSES[state ?? ""] ?? ""}`}
            aria-label="TODO state"
            value={state}
            onChange={(e) => edit(stateSpan, e.target.value)}
          >
            {TODO_STATES.map((s) => (
              <option key={s} value={s}>
                {s}
              </option>
            ))}
          </select>
        ) : (
          <span
            className={`org-state ${BADGE} ${STATE_CLASSES[state ?? ""] ?? "bg-gray-100 text-gray-700"}`}
          >
            {state}
          </span>
        ))}
      {node.priority && (
        <span className={`org-priority ${BADGE} bg-gray-100 text-gray-700`}>#{node.priority}</span>
      )}
      {edit && span ? (
        <CommitInput
          className={FIELD}
          value={spanText(source, span)}
          onCommit={(text) => edit(span, text)}
          aria-label="Heading"
        />
      ) : (
        <span dangerouslySetInnerHTML={inline(node.content)} />
      )}
    </Tag>
  );
}

function BlockField({
  span,
  source,
  edit,
  least,
  label,
  mono = false,
}: {
  span: SourceSpan;
  source: string;
  edit: NonNullable<SpanEdit>;
  least: number;
  label: string;
  mono?: boolean;
}) {
  const value = spanText(source, span);
  return (
    <CommitTextArea
      className={`${FIELD} my-2 ${mono ? "font-mono text-sm" : ""}`}
      rows={rowsFor(value, least)}
      value={value}
      onCommit={(text) => edit(span, text)}
      aria-label={label}
    />
  );
}

function Table({ node, source, edit }: { node: OrgNode; source: string; edit: SpanEdit }) {
  const rows = tableRows(node.content);
  const parts = node.source?.parts;
  const cell = (r: number, c: number, text: string) => {
    const span = parts?.[r]?.[c];
    return edit && span ? (
      <CommitInput
        className={FIELD}
        value={spanText(source, span)}
        onCommit={(t) => edit(span, t)}
        aria-label={`Cell ${r + 1},${c + 1}`}
      />
    ) : (
      <span dangerouslySetInnerHTML={inline(text)} />
    );
  };
  const cellClass = "border border-[var(--theme-border-primary)] px-3 py-1 text-left";
  return (
    <table className="org-table my-3 border-collapse">
      {rows.length > 0 && (
        <thead>
          <tr>
            {rows[0]!.map((text, c) => (
              <th key={c} className={cellClass + " font-semibold"}>
                {cell(0, c, text)}
              </th>
            ))}
          </tr>
        </thead>
      )}
      <tbody>
        {rows.slice(1).map((row, r) => (
          <tr key={r}>
            {row.map((text, c) => (
              <td key={c} className={cellClass}>
                {cell(r + 1, c, text)}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function List({ node, source, edit }: { node: OrgNode; source: string; edit: SpanEdit }) {
  const lines = node.content.split("\n").filter((l) => l.trim() !== "");
  const numbered = isNumberedItem(lines[0] ?? "");
  const Tag = numbered ? "ol" : "ul";
  return (
    <Tag className={`${numbered ? "list-decimal" : "list-disc"} my-2 ml-6`}>
      {lines.map((line, k) => {
        const span = node.source?.parts?.[k]?.[0];
        return (
          <li key={k}>
            {edit && span ? (
              <span className="flex items-center gap-2">
                <span className="font-mono text-[var(--theme-text-muted)]">
                  {listItemMarker(line).trim()}
                </span>
                <CommitInput
                  className={FIELD}
                  value={spanText(source, span)}
                  onCommit={(t) => edit(span, t)}
                  aria-label={`Item ${k + 1}`}
                />
              </span>
            ) : (
              <span dangerouslySetInnerHTML={inline(listItemText(line))} />
            )}
          </li>
        );
      })}
    </Tag>
  );
}

/** One Org block, rendered, or with fields for its text while editing. */
export function OrgBlock({
  node,
  source,
  edit,
}: {
  node: OrgNode;
  source: string;
  edit: SpanEdit;
}) {
  const span = node.source?.text;
  switch (node.type) {
    case "heading":
    case "todo":
      return <Heading node={node} source={source} edit={edit} />;
    case "table":
      return <Table node={node} source={source} edit={edit} />;
    case "list":
      return <List node={node} source={source} edit={edit} />;
    case "code-block":
      return (
        <div className="org-code my-3 rounded bg-[var(--theme-bg-secondary)]">
          {node.language && node.language !== "plaintext" && (
            <div className="code-label px-3 pt-2 text-xs text-[var(--theme-text-muted)]">
              {node.language}
            </div>
          )}
          {edit && span ? (
            <div className="p-2">
              <BlockField span={span} source={source} edit={edit} least={3} label="Code" mono />
            </div>
          ) : (
            <pre className="overflow-auto p-3">
              <code>{node.content}</code>
            </pre>
          )}
        </div>
      );
    case "quote":
      return edit && span ? (
        <BlockField span={span} source={source} edit={edit} least={2} label="Quote" />
      ) : (
        <blockquote
          className="my-3 border-l-4 border-[var(--theme-border-primary)] pl-4 italic text-[var(--theme-text-muted)]"
          dangerouslySetInnerHTML={{ __html: renderOrgInline(node.content).replace(/\n/g, " ") }}
        />
      );
    case "property":
      return (
        <details className="org-properties my-2 rounded border border-[var(--theme-border-primary)] px-3 py-1">
          <summary className="cursor-pointer text-sm text-[var(--theme-text-muted)]">
            Properties
          </summary>
          {edit && span ? (
            <BlockField span={span} source={source} edit={edit} least={2} label="Properties" mono />
          ) : (
            <pre className="overflow-auto py-2 text-sm">{node.content}</pre>
          )}
        </details>
      );
    default:
      return edit && span ? (
        <BlockField span={span} source={source} edit={edit} least={2} label="Text" />
      ) : (
        <p
          className="my-2"
          dangerouslySetInnerHTML={{ __html: renderOrgInline(node.content).replace(/\n/g, " ") }}
        />
      );
  }
}
