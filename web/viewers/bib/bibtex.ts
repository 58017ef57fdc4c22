export interface BibEntry {
  type: string;
  key: string;
  fields: Record<string, string>;
}

const ENTRY = /@(\w+)\s*\{([^,@]*),([^@]*)\}/g;
const FIELD = /(\w+)\s*=\s*(?:\{((?:[^{}]|\{[^{}]*\})*)\}|"([^"]*)"|(\d+))/g;
const SKIPPED_TYPES = new Set(["string", "preamble", "comment"]);

// Field names come from the file; a map without a prototype keeps "__proto__" an ordinary name.
function emptyFields(): Record<string, string> {
  return Object.create(null) as Record<string, string>;
}

export function parseBibtex(text: string): BibEntry[] {
  const entries: BibEntry[] = [];
  for (const match of text.matchAll(ENTRY)) {
    const type = match[1].toLowerCase();
    if (SKIPPED_TYPES.has(type)) continue;
    const fields = emptyFields();
    for (const field of match[3].matchAll(FIELD)) {
      fields[field[1].toLowerCase()] = (field[2] ?? field[3] ?? field[4]).trim();
    }
    entries.push({ type, key: match[2].trim(), fields });
  }
  return entries;
}

export function serializeBibtex(entries: BibEntry[]): string {
  return entries
    .map((entry) => {
      const fields = Object.entries(entry.fields).map(([name, value]) => `  ${name} = {${value}}`);
      const body = fields.length > 0 ? `${fields.join(",\n")}\n` : "";
      return `@${entry.type}{${entry.key},\n${body}}`;
    })
    .join("\n\n");
}

/** Sets a field on every entry with that key; the whole document is written again. */
export function setBibField(
  entries: BibEntry[],
  key: string,
  name: string,
  value: string,
): BibEntry[] {
  return entries.map((entry) => {
    if (entry.key !== key) return entry;
    const fields = emptyFields();
    Object.assign(fields, entry.fields);
    fields[name] = value;
    return { ...entry, fields };
  });
}
