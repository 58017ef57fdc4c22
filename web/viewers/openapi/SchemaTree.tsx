import { useState } from "react";
import { useTranslation } from "react-i18next";
import { schemaType } from "./examples";
import { typeColourClass } from "./colours";
import { isObject, type JsonObject } from "./resolveRefs";
import {
  MAX_SCHEMA_TREE_DEPTH,
  circularName,
  constraintsText,
  isExpandable,
  schemaChildren,
  typeLabel,
  type SchemaChild,
} from "./schemaRows";

type Words = Parameters<typeof schemaChildren>[1];

function asSchema(value: unknown): JsonObject {
  return isObject(value) && !Array.isArray(value) ? value : {};
}

function json(value: unknown): string {
  return JSON.stringify(value) ?? String(value);
}

/** Paths of the nodes open at start: the root and its direct properties. */
function initialExpansion(schema: JsonObject, words: Words): Set<string> {
  const open = new Set<string>(["0"]);
  schemaChildren(schema, words).forEach((child, index) => {
    if (isExpandable(asSchema(child.schema))) open.add(`0.${index}`);
  });
  return open;
}

interface NodeProps {
  child: SchemaChild;
  path: string;
  depth: number;
  expanded: ReadonlySet<string>;
  onToggle: (path: string) => void;
  words: Words;
}

function SchemaNode({ child, path, depth, expanded, onToggle, words }: NodeProps) {
  const { t } = useTranslation("viewers");
  const schema = asSchema(child.schema);
  const circular = circularName(schema);
  const expandable = depth < MAX_SCHEMA_TREE_DEPTH && isExpandable(schema);
  const open = expandable && expanded.has(path);
  const constraints = constraintsText(schema);
  const description = schema.description;
  const indent = { paddingLeft: 12 + 16 * depth };
  const children = open ? schemaChildren(schema, words) : [];
  return (
    <>
      <div
        className="openapi-schema-row flex flex-wrap items-baseline gap-x-2 py-0.5 pr-3"
        style={indent}
        data-depth={depth}
      >
        <button
          type="button"
          className="w-3 shrink-0 text-xs text-[var(--theme-text-muted)]"
          disabled={!expandable}
          aria-expanded={expandable ? open : undefined}
          onClick={() => onToggle(path)}
        >
          {expandable ? (open ? "▼" : "▶") : ""}
        </button>
        {child.name && <span className="openapi-schema-name font-mono">{child.name}</span>}
        {child.required && <span className="text-[var(--theme-error)]">*</span>}
        {circular !== undefined ? (
          <span className="openapi-circular text-[var(--theme-text-muted)]">$ref → {circular}</span>
        ) : (
          <>
            <span className={`openapi-schema-type ${typeColourClass(schemaType(schema), true)}`}>
              {typeLabel(schema)}
            </span>
            {schema.format !== undefined && (
              <span className="text-[var(--theme-text-muted)]">{String(schema.format)}</span>
            )}
            {schema.nullable === true && (
              <span className="text-[var(--theme-text-muted)]">nullable</span>
            )}
            {schema.readOnly === true && (
              <span className="text-[var(--theme-text-muted)]">read-only</span>
            )}
            {schema.writeOnly === true && (
              <span className="text-[var(--theme-text-muted)]">write-only</span>
            )}
            {constraints && <span className="text-[var(--theme-text-muted)]">{constraints}</span>}
            {description !== undefined && description !== null && (
              <span className="text-[var(--theme-text-secondary)]">— {String(description)}</span>
            )}
          </>
        )}
      </div>
      {open && Array.isArray(schema.enum) && (
        <div
          className="openapi-schema-enum py-0.5 text-xs"
          style={{ paddingLeft: 12 + 16 * (depth + 1) }}
        >
          {t("viewers.openapi.enum")}: {schema.enum.map(json).join(", ")}
        </div>
      )}
      {open && schema.default !== undefined && (
        <div
          className="openapi-schema-default py-0.5 text-xs"
          style={{ paddingLeft: 12 + 16 * (depth + 1) }}
        >
          {t("viewers.openapi.default")}: {json(schema.default)}
        </div>
      )}
      {children.map((grandchild, index) => (
        <SchemaNode
          key={index}
          child={grandchild}
          path={`${path}.${index}`}
          depth={depth + 1}
          expanded={expanded}
          onToggle={onToggle}
          words={words}
        />
      ))}
    </>
  );
}

/** A schema as an indented tree; only the first nine levels are drawn. */
export function SchemaTree({
  schema,
  defaultExpanded = false,
}: {
  schema: unknown;
  defaultExpanded?: boolean;
}) {
  const { t } = useTranslation("viewers");
  const words: Words = {
    additionalProperties: t("viewers.openapi.additionalProperties"),
    allOf: t("viewers.openapi.allOf"),
    oneOf: t("viewers.openapi.oneOf"),
    anyOf: t("viewers.openapi.anyOf"),
  };
  const root = asSchema(schema);
  const [expanded, setExpanded] = useState<Set<string>>(() =>
    defaultExpanded ? initialExpansion(root, words) : new Set(),
  );
  const onToggle = (path: string) =>
    setExpanded((current) => {
      const next = new Set(current);
      if (!next.delete(path)) next.add(path);
      return next;
    });
  return (
    <div className="openapi-schema-tree rounded border border-[var(--theme-border-primary)] py-1 font-mono text-xs">
      <SchemaNode
        child={{ name: "", schema: root, required: false }}
        path="0"
        depth={0}
        expanded={expanded}
        onToggle={onToggle}
        words={words}
      />
    </div>
  );
}
