import { parse } from "smol-toml";
import { parseTOML, type AST } from "toml-eslint-parser";
import {
  pathId,
  renameKeyAtPath,
  setValueAtPath,
  typedValue,
  valueAtPath,
  type DataPath,
} from "../structured/dataTree";
import { sameData } from "../structured/sameData";
import { applyEdits, EditRefused } from "../shared/textEdits";

/** Integers beyond the exact range of a number are read as big integers rather than refused. */
export function parseToml(content: string): Record<string, unknown> {
  return parse(content, { integersAsBigInt: "asNeeded" }) as Record<string, unknown>;
}

// An edit replaces only the edited value's or key's own source text, found through a reader that
// keeps ranges; comments, tables, spacing and every other value stay byte for byte.

type KeyPart = AST.TOMLBare | AST.TOMLQuoted;

interface Slot {
  /** The key part that names the member; absent for array elements. */
  key?: KeyPart;
  /** The value's node; absent for a table made by a header. */
  value?: AST.TOMLContentNode;
}

const keyName = (part: KeyPart) => (part.type === "TOMLBare" ? part.name : part.value);
const slotId = pathId;

/** Every member of the document by its path: values, array elements and tables named by headers. */
function slots(content: string): Map<string, Slot> {
  let program: AST.TOMLProgram;
  // The reader of ranges does not take a byte-order mark: it reads the text after it, and every
  // range moves on by the mark's one character.
  const bom = content.startsWith("\uFEFF") ? 1 : 0;
  try {
    program = parseTOML(bom ? content.slice(1) : content);
  } catch {
    throw new EditRefused("the text cannot be located");
  }
  if (bom) shiftRanges(program);
  const found = new Map<string, Slot>();
  const contentNode = (path: string[], node: AST.TOMLContentNode) => {
    if (node.type === "TOMLInlineTable") node.body.forEach((kv) => keyValue(path, kv));
    else if (node.type === "TOMLArray") {
      node.elements.forEach((element, i) => {
        const at = [...path, String(i)];
        found.set(slotId(at), { value: element });
        contentNode(at, element);
      });
    }
  };
  const keyValue = (prefix: string[], kv: AST.TOMLKeyValue) => {
    const path = [...prefix, ...kv.key.keys.map(keyName)];
    found.set(slotId(path), { key: kv.key.keys[kv.key.keys.length - 1], value: kv.value });
    contentNode(path, kv.value);
  };
  for (const item of program.body[0].body) {
    if (item.type === "TOMLKeyValue") {
      keyValue([], item);
      continue;
    }
    const path = item.resolvedKey.map(String);
    if (item.kind === "standard") found.set(slotId(path), { key: item.key.keys.at(-1) });
    item.body.forEach((kv) => keyValue(path, kv));
  }
  return found;
}

/** Moves every range in the tree one character on. */
function shiftRanges(node: unknown): void {
  const seen = new Set<unknown>();
  const visit = (value: unknown) => {
    if (value === null || typeof value !== "object" || seen.has(value)) return;
    seen.add(value);
    const record = value as Record<string, unknown>;
    for (const name of Object.keys(record)) {
      if (name === "parent" || name === "loc") continue;
      const member = record[name];
      if (name === "range" && Array.isArray(member) && member.length === 2) {
        record[name] = [member[0] + 1, member[1] + 1];
      } else {
        visit(member);
      }
    }
  };
  visit(node);
}

/** The document for the tree: each date-time is shown as the text the file writes it in. */
export function readTomlTree(content: string): Record<string, unknown> {
  const doc = parseToml(content);
  // Ranges are read only for a document that has a date-time; null when that reader fails.
  let ranges: Map<string, Slot> | null | undefined;
  const textAt = (segments: string[]) => {
    if (ranges === undefined) {
      try {
        ranges = slots(content);
      } catch {
        ranges = null;
      }
    }
    const range = ranges?.get(slotId(segments))?.value?.range;
    return range && content.slice(range[0], range[1]);
  };
  const visit = (node: Record<string, unknown>, path: string[]) => {
    for (const key of Object.keys(node)) {
      const value = node[key];
      const at = [...path, key];
      if (value instanceof Date) node[key] = textAt(at) ?? value.toISOString();
      else if (value !== null && typeof value === "object") {
        visit(value as Record<string, unknown>, at);
      }
    }
  };
  visit(doc, []);
  return doc;
}

/** `text` read as a TOML date-time, or null when it is not one. */
function readDateTime(text: string): Date | null {
  // Digits, separators, an offset and fractions only: nothing that could end the value early.
  if (!/^[0-9][0-9:.+\-TtZz ]*$/.test(text)) return null;
  try {
    const read = parseToml(`v = ${text}`).v;
    return read instanceof Date ? read : null;
  } catch {
    return null;
  }
}

function escapeChar(ch: string, keep: (ch: string) => boolean): string {
  if (keep(ch)) return ch;
  const named: Record<string, string> = {
    '"': '\\"',
    "\\": "\\\\",
    "\b": "\\b",
    "\t": "\\t",
    "\n": "\\n",
    "\f": "\\f",
    "\r": "\\r",
  };
  if (named[ch]) return named[ch];
  const code = ch.codePointAt(0)!;
  if (code < 0x20 || code === 0x7f) return `\\u${code.toString(16).padStart(4, "0")}`;
  return ch;
}

const isControl = (ch: string) => /[\u0000-\u0008\u000a-\u001f\u007f]/.test(ch);

function basicString(text: string): string {
  return `"${[...text].map((ch) => escapeChar(ch, () => false)).join("")}"`;
}

/** A string in the form of the one it replaces, when that form can hold it; else a basic string. */
function stringText(text: string, original: AST.TOMLNode, source: string): string {
  const style = original.type === "TOMLValue" && original.kind === "string" ? original : null;
  if (style?.multiline) {
    const raw = source.slice(original.range[0], original.range[1]);
    const opener = raw.slice(0, 3);
    const newline = /^(?:"""|''')(\r?\n)/.exec(raw)?.[1];
    const lead = newline ?? (/^\r?\n/.test(text) ? "\n" : "");
    // Line breaks stay breaks, a file's CRLF ones included.
    const lines = text.replace(/\r\n/g, "\n");
    if (
      style.style === "literal" &&
      !text.includes("'''") &&
      ![...lines].some(isMultilineControl)
    ) {
      return `${opener}${lead}${text}${opener}`;
    }
    const body = text.replace(/\r\n|[^]/gu, (ch) =>
      ch === "\r\n" ? ch : escapeChar(ch, (c) => c === "\n"),
    );
    return `"""${lead}${body}"""`;
  }
  const literal =
    style?.style === "literal" || (original.type === "TOMLQuoted" && original.style === "literal");
  if (literal && !text.includes("'") && ![...text].some(isControl)) return `'${text}'`;
  return basicString(text);
}

const isMultilineControl = (ch: string) => ch !== "\n" && isControl(ch);

function numberText(value: number, original: AST.TOMLContentNode): string {
  if (Number.isNaN(value)) return "nan";
  if (!Number.isFinite(value)) return value > 0 ? "inf" : "-inf";
  const isFloat = original.type === "TOMLValue" && original.kind === "float";
  // A float stays a float when it is given a whole number.
  return isFloat && Number.isInteger(value) && Math.abs(value) < 1e21
    ? `${value}.0`
    : String(value);
}

function valueText(value: unknown, original: AST.TOMLContentNode, source: string): string {
  if (typeof value === "string") return stringText(value, original, source);
  if (typeof value === "number") return numberText(value, original);
  if (typeof value === "bigint" || typeof value === "boolean") return String(value);
  throw new EditRefused("only single values are written");
}

function keyText(name: string, original: KeyPart, source: string): string {
  if (original.type === "TOMLBare" && /^[A-Za-z0-9_-]+$/.test(name)) return name;
  return stringText(name, original, source);
}

/** The parent object or array of the member at `path`, when that member exists. */
function parentOf(doc: unknown, path: DataPath): Record<string, unknown> {
  let current = doc;
  for (const [i, segment] of path.entries()) {
    if (current === null || typeof current !== "object" || !Object.hasOwn(current, segment)) {
      throw new EditRefused("the member cannot be located");
    }
    if (i === path.length - 1) return current as Record<string, unknown>;
    current = (current as Record<string, unknown>)[segment];
  }
  throw new EditRefused("the member cannot be located");
}

/** Writes `text` over `range` when the result reads as `expected`; refused otherwise. */
function spliced(content: string, range: AST.Range, text: string, expected: unknown): string {
  const next = applyEdits(content, [{ start: range[0], end: range[1], text }]);
  let read: unknown;
  try {
    read = parseToml(next);
  } catch {
    throw new EditRefused("the edit does not read back");
  }
  if (!sameData(read, expected)) throw new EditRefused("the edit does not read back");
  return next;
}

/**
 * A number typed into a field, read as TOML reads a value: text that is no TOML number (a
 * string, a date, more than one value) is refused. `nan` and `inf` are numbers there; digits too
 * many for a number are not taken for infinity.
 */
function readTomlNumber(text: string): number | bigint {
  let read: Record<string, unknown> | null = null;
  try {
    read = /[\r\n]/.test(text) ? null : parseToml(`v = ${text}`);
  } catch {
    // refused below
  }
  const number = read?.v;
  if (read !== null && Object.keys(read).length === 1) {
    if (typeof number === "bigint") return number;
    if (typeof number === "number" && (Number.isFinite(number) || !/\d/.test(text))) return number;
  }
  throw new EditRefused("not a TOML number");
}

/** The text after giving the value at `path` a new value; null when nothing changes. */
export function editTomlValue(content: string, path: DataPath, typedText: unknown): string | null {
  const value = typedValue(typedText, readTomlNumber);
  const doc = parseToml(content);
  parentOf(doc, path);
  const current = valueAtPath(doc, path);
  const typed = typeof value === "string" ? value.trim() : null;
  // A big integer is shown as text; digits typed back stay an integer.
  const keep = typeof current === "bigint" && typed !== null && /^[+-]?\d+$/.test(typed);
  // A date-time is shown as its text too; only text that reads as a date-time is written over it.
  const date = current instanceof Date && typed !== null ? readDateTime(typed) : null;
  if (current instanceof Date && date === null) throw new EditRefused("not a date-time");
  const next = keep ? BigInt(typed!) : (date ?? value);
  setValueAtPath(doc, path, next);
  if (sameData(doc, parseToml(content))) return null;
  const slot = slots(content).get(slotId(path));
  if (slot?.value?.type !== "TOMLValue") throw new EditRefused("the value cannot be located");
  const text = date ? typed! : valueText(next, slot.value, content);
  return spliced(content, slot.value.range, text, doc);
}

/** The text after renaming the member at `path`; null when nothing changes. */
export function renameTomlKey(content: string, path: DataPath, newKey: string): string | null {
  const doc = parseToml(content);
  const parent = parentOf(doc, path);
  // Two members of one name would leave only one of them.
  if (newKey !== path[path.length - 1] && Object.hasOwn(parent, newKey)) {
    throw new EditRefused("the name is taken");
  }
  renameKeyAtPath(doc, path, newKey);
  if (sameData(doc, parseToml(content))) return null;
  const key = slots(content).get(slotId(path))?.key;
  if (!key) throw new EditRefused("the key cannot be located");
  return spliced(content, key.range, keyText(newKey, key, content), doc);
}
