import { schemaType } from "./examples";
import { isObject, type JsonObject } from "./resolveRefs";

export const MAX_SCHEMA_TREE_DEPTH = 8;

export interface SchemaChild {
  name: string;
  schema: unknown;
  required: boolean;
}

export type CompositionWord = "allOf" | "oneOf" | "anyOf";
const COMPOSITIONS: CompositionWord[] = ["allOf", "oneOf", "anyOf"];

function asSchema(value: unknown): JsonObject | undefined {
  return isObject(value) && !Array.isArray(value) ? value : undefined;
}

export function circularName(schema: JsonObject): string | undefined {
  return typeof schema.$circularRef === "string" ? schema.$circularRef : undefined;
}

export function typeLabel(schema: JsonObject): string {
  const type = schemaType(schema);
  const items = asSchema(schema.items);
  const itemType = items && schemaType(items);
  if (type === "array" && itemType) return itemType + "[]";
  if (type) return type;
  for (const word of COMPOSITIONS) if (Array.isArray(schema[word])) return word;
  return asSchema(schema.properties) ? "object" : "any";
}

export function constraintsText(schema: JsonObject): string {
  const parts: string[] = [];
  const add = (key: string, render: (v: string) => string) => {
    if (schema[key] !== undefined && schema[key] !== null) parts.push(render(String(schema[key])));
  };
  add("minimum", (v) => "≥" + v);
  add("maximum", (v) => "≤" + v);
  add("minLength", (v) => "len≥" + v);
  add("maxLength", (v) => "len≤" + v);
  add("pattern", (v) => "/" + v + "/");
  return parts.join(", ");
}

/** Properties, then the items, an object-valued additionalProperties and each composition member. */
export function schemaChildren(
  schema: JsonObject,
  words: { additionalProperties: string } & Record<CompositionWord, string>,
): SchemaChild[] {
  const required = new Set(Array.isArray(schema.required) ? schema.required.map(String) : []);
  const children: SchemaChild[] = [];
  for (const [name, member] of Object.entries(asSchema(schema.properties) ?? {})) {
    children.push({ name, schema: member, required: required.has(name) });
  }
  if (asSchema(schema.items))
    children.push({ name: "items[]", schema: schema.items, required: false });
  if (asSchema(schema.additionalProperties)) {
    children.push({
      name: `[${words.additionalProperties}]`,
      schema: schema.additionalProperties,
      required: false,
    });
  }
  for (const word of COMPOSITIONS) {
    const members = schema[word];
    if (!Array.isArray(members)) continue;
    members.forEach((member, index) =>
      children.push({ name: `${words[word]} [${index}]`, schema: member, required: false }),
    );
  }
  return children;
}

export function isExpandable(schema: JsonObject): boolean {
  if (circularName(schema) !== undefined) return false;
  const properties = asSchema(schema.properties);
  if (properties && Object.keys(properties).length > 0) return true;
  if (asSchema(schema.items) || asSchema(schema.additionalProperties)) return true;
  return COMPOSITIONS.some((word) => Array.isArray(schema[word]) && schema[word].length > 0);
}
