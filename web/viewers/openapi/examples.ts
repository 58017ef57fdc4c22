import { isObject, type JsonObject } from "./resolveRefs";

export const MAX_EXAMPLE_DEPTH = 6;

const STRING_FORMATS: Record<string, string> = {
  "date-time": "2026-01-15T10:30:00Z",
  date: "2026-01-15",
  email: "user@example.com",
  uri: "https://example.com",
  url: "https://example.com",
  uuid: "550e8400-e29b-41d4-a716-446655440000",
  hostname: "example.com",
  ipv4: "192.168.1.1",
  ipv6: "::1",
  byte: "U3dhZ2dlcg==",
  binary: "<binary>",
  password: "********",
};

function asSchema(value: unknown): JsonObject | undefined {
  return isObject(value) && !Array.isArray(value) ? value : undefined;
}

const has = (schema: JsonObject, key: string) => schema[key] !== undefined;

/** The schema's type; of a list of types (3.1), the first that is not "null". */
export function schemaType(schema: JsonObject): string | undefined {
  const type = schema.type;
  if (Array.isArray(type)) {
    const first = type.find((t) => t !== "null") ?? type[0];
    return first === undefined ? undefined : String(first);
  }
  return type === undefined || type === null ? undefined : String(type);
}

function propertiesExample(properties: JsonObject, depth: number): JsonObject {
  const out: JsonObject = {};
  for (const [name, member] of Object.entries(properties)) {
    const value = generateExample(member, depth + 1);
    if (value !== undefined) out[name] = value;
  }
  return out;
}

/**
 * An example value for a schema; undefined when none can be made (no schema, or deeper than 6).
 * Stated values win even when falsy: `example: 0` and `default: false` are examples.
 */
export function generateExample(schemaValue: unknown, depth = 0): unknown {
  const schema = asSchema(schemaValue);
  if (!schema || depth > MAX_EXAMPLE_DEPTH) return undefined;
  if (has(schema, "example")) return schema.example;
  if (has(schema, "default")) return schema.default;
  if (Array.isArray(schema.enum) && schema.enum.length > 0) return schema.enum[0];

  if (Array.isArray(schema.allOf)) {
    const merged: JsonObject = {};
    for (const member of schema.allOf) {
      const value = generateExample(member, depth + 1);
      if (isObject(value) && !Array.isArray(value)) Object.assign(merged, value);
    }
    return Object.keys(merged).length > 0 ? merged : undefined;
  }
  for (const key of ["oneOf", "anyOf"]) {
    const members = schema[key];
    if (Array.isArray(members)) return generateExample(members[0], depth + 1);
  }

  const properties = asSchema(schema.properties);
  switch (schemaType(schema)) {
    case "string": {
      const format = String(schema.format);
      return Object.hasOwn(STRING_FORMATS, format) ? STRING_FORMATS[format] : "string";
    }
    case "integer":
    case "number":
      return has(schema, "minimum") ? schema.minimum : 0;
    case "boolean":
      return true;
    case "array": {
      const item = generateExample(schema.items, depth + 1);
      return item === undefined ? [] : [item];
    }
    case "object":
      return properties ? propertiesExample(properties, depth) : {};
    case undefined:
      return properties ? propertiesExample(properties, depth) : undefined;
    default:
      return undefined;
  }
}
