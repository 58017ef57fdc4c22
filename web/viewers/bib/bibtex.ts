import { applyEdits, EditRefused, lineEnding, type TextEdit } from "../shared/textEdits";

export interface BibEntry {
  type: string;
  key: string;
  fields: Record<string, string>;
}

/**
 * How a value is written: in braces, in double quotes, as a number, or as an expression of macro
 * names and parts joined by "#" (its text is then the source as written).
 */
export type BibValueForm = "braces" | "quotes" | "number" | "expression";

/** Where a field's whole value (delimiters included) stands in the text. */
export interface BibValueSource {
  start: number;
  end: number;
  form: BibValueForm;
}

export interface LocatedBibEntry extends BibEntry {
  /** The value that counts for each field (the last of its name). */
  sources: Record<string, BibValueSource>;
  /** Where a new field goes: after the last field's value, or after the key's comma. */
  insertAt: number;
  /** The white space before the last field's name on its line. */
  indent: string;
}

const ENTRY = /@(\w+)\s*\{([^,@]*),([^@]*)\}/dg;
const SKIPPED_TYPES = new Set(["string", "preamble", "comment"]);
const NAME = /\w+/y;
const DIGITS = /\d+/y;
// A macro name: no white space, no digit first, none of the characters BibTeX reserves.
const MACRO = /[^\s"#%'(),={}\d][^\s"#%'(),={}]*/y;

// Field names come from the file; a map without a prototype keeps "__proto__" an ordinary name.
function emptyMap<T>(): Record<string, T> {
  return Object.create(null) as Record<string, T>;
}

function sticky(pattern: RegExp, text: string, at: number, end: number): number {
  pattern.lastIndex = at;
  const match = pattern.exec(text);
  return match && at + match[0].length <= end ? at + match[0].length : -1;
}

function skipSpace(text: string, i: number, end: number): number {
  while (i < end && /\s/.test(text[i])) i++;
  return i;
}

/** The end of a braced group opening at `i`, any depth; -1 when it does not close. */
function bracedEnd(text: string, i: number, end: number): number {
  let depth = 0;
  for (; i < end; i++) {
    if (text[i] === "{") depth++;
    else if (text[i] === "}" && --depth === 0) return i + 1;
  }
  return -1;
}

/** The end of a quoted part opening at `i`: a quote inside braces does not close it. */
function quotedEnd(text: string, i: number, end: number): number {
  for (i++; i < end; i++) {
    if (text[i] === '"') return i + 1;
    if (text[i] === "{") {
      const close = bracedEnd(text, i, end);
      if (close < 0) return -1;
      i = close - 1;
    }
  }
  return -1;
}

interface ReadValue {
  end: number;
  form: BibValueForm;
  value: string;
}

/** A value at `i`: one or more parts joined by "#"; null when there is none. */
function readValue(text: string, i: number, end: number): ReadValue | null {
  const start = i;
  let parts = 0;
  let form: BibValueForm = "expression";
  let partEnd = i;
  for (;;) {
    const c = text[i];
    if (c === "{") partEnd = bracedEnd(text, i, end);
    else if (c === '"') partEnd = quotedEnd(text, i, end);
    else partEnd = Math.max(sticky(DIGITS, text, i, end), sticky(MACRO, text, i, end));
    if (partEnd < 0) return null;
    form = c === "{" ? "braces" : c === '"' ? "quotes" : /\d/.test(c) ? "number" : "expression";
    parts++;
    const after = skipSpace(text, partEnd, end);
    if (text[after] !== "#") break;
    i = skipSpace(text, after + 1, end);
  }
  if (parts > 1) form = "expression";
  const raw = text.slice(start, partEnd);
  const value = form === "braces" || form === "quotes" ? raw.slice(1, -1) : raw;
  return { end: partEnd, form, value: value.trim() };
}

/** The next top-level comma from `i`, or `end`. */
function nextComma(text: string, i: number, end: number): number {
  for (; i < end; i++) {
    if (text[i] === ",") return i;
    if (text[i] === "{") {
      const close = bracedEnd(text, i, end);
      if (close < 0) return end;
      i = close - 1;
    }
  }
  return end;
}

function lineIndent(text: string, at: number): string | null {
  const lineStart = text.lastIndexOf("\n", at - 1) + 1;
  const before = text.slice(lineStart, at);
  return /^[ \t]*$/.test(before) ? before : null;
}

function readEntry(text: string, match: RegExpMatchArray): LocatedBibEntry {
  const [bodyStart, end] = match.indices![3];
  const fields = emptyMap<string>();
  const sources = emptyMap<BibValueSource>();
  let insertAt = bodyStart;
  let indent = "  ";
  let i = bodyStart;
  while (i < end) {
    i = skipSpace(text, i, end);
    if (text[i] === ",") {
      i++;
      continue;
    }
    if (i >= end) break;
    const nameEnd = sticky(NAME, text, i, end);
    const eq = nameEnd < 0 ? -1 : skipSpace(text, nameEnd, end);
    const valueStart = eq >= 0 && text[eq] === "=" ? skipSpace(text, eq + 1, end) : -1;
    const value = valueStart >= 0 ? readValue(text, valueStart, end) : null;
    const after = value ? skipSpace(text, value.end, end) : -1;
    if (!value || (after < end && text[after] !== ",")) {
      // Not a field the reader understands: it stays in the text as written.
      i = nextComma(text, Math.max(i + 1, nameEnd), end);
      continue;
    }
    const name = text.slice(i, nameEnd).toLowerCase();
    fields[name] = value.value; // a later field of the same name replaces an earlier one
    sources[name] = { start: valueStart, end: value.end, form: value.form };
    indent = lineIndent(text, i) ?? indent;
    insertAt = value.end;
    i = after;
  }
  return { type: match[1].toLowerCase(), key: match[2].trim(), fields, sources, insertAt, indent };
}

/** The entries with where their values stand; string, preamble and comment entries are skipped. */
export function readBibtex(text: string): LocatedBibEntry[] {
  const entries: LocatedBibEntry[] = [];
  for (const match of text.matchAll(ENTRY)) {
    if (SKIPPED_TYPES.has(match[1].toLowerCase())) continue;
    entries.push(readEntry(text, match));
  }
  return entries;
}

export function parseBibtex(text: string): BibEntry[] {
  return readBibtex(text).map(({ type, key, fields }) => ({ type, key, fields }));
}

/** A value as shown: macro names and expressions as written, others without their braces. */
export function shownBibValue(value: string, form: BibValueForm | undefined): string {
  return form === "expression" ? value : value.replace(/[{}]/g, "");
}

function balanced(text: string): boolean {
  let depth = 0;
  for (const c of text) {
    if (c === "{") depth++;
    else if (c === "}" && --depth < 0) return false;
  }
  return depth === 0;
}

/** A value written in the form of the one it replaces, and the text the reader will take from it. */
function valueSource(text: string, form: BibValueForm): { source: string; value: string } {
  if (form === "expression") {
    // Where a macro name or expression stood, a complete value is written as typed.
    const whole = readValue(text, 0, text.length);
    if (whole?.end === text.length) return { source: text, value: whole.value };
  }
  if (form === "number" && /^\d+$/.test(text)) return { source: text, value: text };
  // Braces in the value itself must pair up, or they would end it early or swallow what follows.
  if (!balanced(text)) throw new EditRefused("unbalanced braces");
  if (form === "quotes") {
    // A double quote outside braces would end the value; in braces it is a plain character.
    let depth = 0;
    let inner = "";
    for (const c of text) {
      if (c === "{") depth++;
      else if (c === "}") depth--;
      inner += c === '"' && depth === 0 ? '{"}' : c;
    }
    return { source: `"${inner}"`, value: inner };
  }
  return { source: `{${text}}`, value: text };
}

function sameEntries(a: BibEntry[], b: BibEntry[]): boolean {
  const fields = (e: BibEntry) => JSON.stringify(Object.entries(e.fields));
  return (
    a.length === b.length &&
    a.every((e, i) => e.type === b[i].type && e.key === b[i].key && fields(e) === fields(b[i]))
  );
}

/**
 * Sets a field on every entry with that key: each value's own text is replaced in its form, a
 * missing field is added after the entry's last one. Null when nothing changes.
 */
export function editBibField(
  content: string,
  key: string,
  name: string,
  text: string,
): string | null {
  const typed = text.trim(); // the reader trims values
  const entries = readBibtex(content);
  const eol = lineEnding(content);
  const edits: TextEdit[] = [];
  const expected = entries.map((entry): BibEntry => {
    if (entry.key !== key) return entry;
    const source = entry.sources[name];
    const written = valueSource(typed, source?.form ?? "braces");
    if (source && entry.fields[name] === written.value) return entry;
    if (source) edits.push({ start: source.start, end: source.end, text: written.source });
    else {
      const lead = Object.keys(entry.sources).length > 0 ? "," : "";
      edits.push({
        start: entry.insertAt,
        end: entry.insertAt,
        text: `${lead}${eol}${entry.indent}${name} = ${written.source}`,
      });
    }
    const fields = emptyMap<string>();
    Object.assign(fields, entry.fields);
    fields[name] = written.value;
    return { ...entry, fields };
  });
  if (edits.length === 0) return null;
  const next = applyEdits(content, edits);
  if (!sameEntries(parseBibtex(next), expected))
    throw new EditRefused("the edit does not read back");
  return next;
}
