export interface IniEntry {
  key: string;
  value: string;
}

export interface IniSection {
  name: string;
  entries: IniEntry[];
}

/** Where an entry's key and value stand in the text: a line and two column ranges. */
export interface LineSpans {
  line: number;
  keyStart: number;
  keyEnd: number;
  valueStart: number;
  valueEnd: number;
}

interface LocatedIniSection {
  name: string;
  entries: (IniEntry & { spans: LineSpans })[];
}

export const leadingSpace = (text: string) => text.length - text.trimStart().length;

/** An entry read from `line`, its key and value starting at those columns. */
export function locatedEntry(
  line: number,
  key: string,
  keyStart: number,
  value: string,
  valueStart: number,
): IniEntry & { spans: LineSpans } {
  return {
    key,
    value,
    spans: {
      line,
      keyStart,
      keyEnd: keyStart + key.length,
      valueStart,
      valueEnd: valueStart + value.length,
    },
  };
}

function readIniLine(raw: string, line: number): (IniEntry & { spans: LineSpans }) | null {
  let offset = leadingSpace(raw);
  let rest = raw.trim();
  const exported = /^export\s+/.exec(rest);
  if (exported) {
    offset += exported[0].length;
    rest = rest.slice(exported[0].length);
  }
  const eq = rest.indexOf("=");
  if (eq < 1) return null;
  const keyPart = rest.slice(0, eq);
  const key = keyPart.trim();
  const keyStart = offset + leadingSpace(keyPart);
  const valuePart = rest.slice(eq + 1);
  let valueStart = offset + eq + 1 + leadingSpace(valuePart);
  let value = valuePart.trim();
  const comment = value.indexOf(" ;");
  if (comment >= 0) value = value.slice(0, comment).trimEnd();
  if (value.length >= 2 && (value[0] === '"' || value[0] === "'") && value.at(-1) === value[0]) {
    value = value.slice(1, -1);
    valueStart++;
  }
  return locatedEntry(line, key, keyStart, value, valueStart);
}

function readIni(text: string): LocatedIniSection[] {
  const sections: LocatedIniSection[] = [];
  let current: LocatedIniSection = { name: "", entries: [] };
  const close = () => {
    if (current.name !== "" || current.entries.length > 0) sections.push(current);
  };
  text.split("\n").forEach((raw, line) => {
    const trimmed = raw.trim();
    if (trimmed === "" || trimmed.startsWith(";") || trimmed.startsWith("#")) return;
    const header = /^\[(.+)\]$/.exec(trimmed);
    if (header) {
      close();
      current = { name: header[1], entries: [] };
      return;
    }
    const entry = readIniLine(raw, line);
    if (entry) current.entries.push(entry);
  });
  close();
  return sections;
}

export function parseIni(text: string): IniSection[] {
  return readIni(text).map((section) => ({
    name: section.name,
    entries: section.entries.map(({ key, value }) => ({ key, value })),
  }));
}

export function serializeIni(sections: IniSection[]): string {
  return sections
    .map((section) => {
      const lines = section.entries.map((entry) => `${entry.key}=${entry.value}`);
      if (section.name !== "") lines.unshift(`[${section.name}]`);
      return lines.join("\n");
    })
    .join("\n\n");
}

/** Replaces one column range of one line and leaves every other character of the text as it was. */
export function replaceInLine(
  text: string,
  line: number,
  start: number,
  end: number,
  replacement: string,
): string {
  const lines = text.split("\n");
  const raw = lines[line];
  lines[line] = raw.slice(0, start) + replacement + raw.slice(end);
  return lines.join("\n");
}

/**
 * The text after changing one entry's key or value: only that text on the entry's own line changes, so
 * comments, blank lines, quotes and order stay. Null when the entry does not exist or nothing changes.
 */
export function editIniEntry(
  text: string,
  sectionIndex: number,
  entryIndex: number,
  field: "key" | "value",
  replacement: string,
): string | null {
  const entry = readIni(text)[sectionIndex]?.entries[entryIndex];
  if (!entry || entry[field] === replacement) return null;
  const { line, keyStart, keyEnd, valueStart, valueEnd } = entry.spans;
  return field === "key"
    ? replaceInLine(text, line, keyStart, keyEnd, replacement)
    : replaceInLine(text, line, valueStart, valueEnd, replacement);
}
