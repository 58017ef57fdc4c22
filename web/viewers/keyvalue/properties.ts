import { leadingSpace, locatedEntry, replaceInLine, type LineSpans } from "./ini";

export interface PropertyEntry {
  key: string;
  value: string;
}

export interface PropertyGroup {
  prefix: string;
  entries: PropertyEntry[];
}

function readProperties(text: string): (PropertyEntry & { spans: LineSpans })[] {
  const entries: (PropertyEntry & { spans: LineSpans })[] = [];
  text.split("\n").forEach((raw, line) => {
    const trimmed = raw.trim();
    if (trimmed === "" || trimmed.startsWith("#") || trimmed.startsWith("!")) return;
    const equals = trimmed.indexOf("=");
    const colon = trimmed.indexOf(":");
    const separator = equals < 0 ? colon : colon < 0 ? equals : Math.min(equals, colon);
    if (separator < 1) return;
    const offset = leadingSpace(raw);
    const keyPart = trimmed.slice(0, separator);
    const valuePart = trimmed.slice(separator + 1);
    const key = keyPart.trim();
    const value = valuePart.trim();
    const keyStart = offset + leadingSpace(keyPart);
    const valueStart = offset + separator + 1 + leadingSpace(valuePart);
    entries.push(locatedEntry(line, key, keyStart, value, valueStart));
  });
  return entries;
}

export function parseProperties(text: string): PropertyEntry[] {
  return readProperties(text).map(({ key, value }) => ({ key, value }));
}

export function propertyPrefix(key: string): string {
  const dot = key.indexOf(".");
  return dot < 0 ? key : key.slice(0, dot);
}

export function groupProperties(entries: PropertyEntry[]): PropertyGroup[] {
  const groups = new Map<string, PropertyGroup>();
  for (const entry of entries) {
    const prefix = propertyPrefix(entry.key);
    let group = groups.get(prefix);
    if (!group) {
      group = { prefix, entries: [] };
      groups.set(prefix, group);
    }
    group.entries.push(entry);
  }
  return [...groups.values()];
}

export function serializeProperties(groups: PropertyGroup[]): string {
  return groups
    .flatMap((group) => group.entries)
    .map((entry) => `${entry.key}=${entry.value}`)
    .join("\n");
}

/**
 * The text after changing the key or value of the entry at `entryIndex` (file order): only that text on
 * its line changes. Null when the entry does not exist or nothing changes.
 */
export function editPropertyEntry(
  text: string,
  entryIndex: number,
  field: "key" | "value",
  replacement: string,
): string | null {
  const entry = readProperties(text)[entryIndex];
  if (!entry || entry[field] === replacement) return null;
  const { line, keyStart, keyEnd, valueStart, valueEnd } = entry.spans;
  return field === "key"
    ? replaceInLine(text, line, keyStart, keyEnd, replacement)
    : replaceInLine(text, line, valueStart, valueEnd, replacement);
}
