import { parse, stringify } from "smol-toml";
import { renameKeyAtPath, setValueAtPath } from "../structured/dataTree";

/** Integers beyond the exact range of a number are read as big integers rather than refused. */
export function parseToml(content: string): Record<string, unknown> {
  return parse(content, { integersAsBigInt: "asNeeded" }) as Record<string, unknown>;
}

function valueAt(doc: unknown, path: string): unknown {
  let current = doc;
  for (const segment of path.split(".")) {
    if (current === null || typeof current !== "object") return undefined;
    current = (current as Record<string, unknown>)[segment];
  }
  return current;
}

// The TOML reader keeps no positions, so an edit writes the whole document in the writer's form.
function rewrite(content: string, edit: (doc: Record<string, unknown>) => void): string | null {
  const before = stringify(parseToml(content));
  const doc = parseToml(content);
  edit(doc);
  const after = stringify(doc);
  return after === before ? null : after;
}

export function editTomlValue(content: string, path: string, value: unknown): string | null {
  return rewrite(content, (doc) => {
    // A big integer is shown as text; digits typed back stay an integer.
    const keep =
      typeof valueAt(doc, path) === "bigint" &&
      typeof value === "string" &&
      /^[+-]?\d+$/.test(value.trim());
    setValueAtPath(doc, path, keep ? BigInt((value as string).trim()) : value);
  });
}

export function renameTomlKey(content: string, path: string, newKey: string): string | null {
  return rewrite(content, (doc) => renameKeyAtPath(doc, path, newKey));
}
