import {
  renameKeyAtPath,
  setValueAtPath,
  typedSource,
  typedValue,
  type DataPath,
} from "../structured/dataTree";
import { sameData } from "../structured/sameData";
import { EditRefused } from "../shared/textEdits";
import { beyondExactRange, withExactIntegers } from "./exactIntegers";

/** A leading byte-order mark, which the reader skips and every edit keeps. */
const BOM = "\uFEFF";

interface JsonLocation {
  keyStart: number;
  keyEnd: number;
  valueStart: number;
  valueEnd: number;
}

// A scanner over text that JSON.parse has already accepted: it only finds spans, it never validates.
class Scanner {
  constructor(private readonly text: string) {}

  ws(i: number): number {
    const t = this.text;
    if (i === 0 && t.startsWith(BOM)) i = 1;
    while (i < t.length && (t[i] === " " || t[i] === "\t" || t[i] === "\n" || t[i] === "\r")) i++;
    return i;
  }

  stringEnd(i: number): number {
    const t = this.text;
    for (i++; i < t.length; i++) {
      if (t[i] === "\\") i++;
      else if (t[i] === '"') return i + 1;
    }
    return t.length;
  }

  valueEnd(i: number): number {
    const t = this.text;
    const c = t[i];
    if (c === '"') return this.stringEnd(i);
    if (c === "{" || c === "[") {
      let depth = 0;
      while (i < t.length) {
        const d = t[i];
        if (d === '"') {
          i = this.stringEnd(i);
          continue;
        }
        if (d === "{" || d === "[") depth++;
        else if (d === "}" || d === "]") {
          depth--;
          if (depth === 0) return i + 1;
        }
        i++;
      }
      return t.length;
    }
    while (i < t.length && !",]} \t\n\r".includes(t[i])) i++;
    return i;
  }

  /**
   * The members of the object (or elements of the array) at `start`, by name (index text); of a
   * repeated name the last, which JSON.parse keeps.
   */
  members(start: number): Map<string, JsonLocation> {
    const t = this.text;
    const isObject = t[start] === "{";
    let i = this.ws(start + 1);
    const found = new Map<string, JsonLocation>();
    let index = 0;
    while (i < t.length && t[i] !== "}" && t[i] !== "]") {
      let keyStart = i;
      let keyEnd = i;
      let name = String(index);
      if (isObject) {
        keyEnd = this.stringEnd(i);
        name = JSON.parse(t.slice(keyStart, keyEnd)) as string;
        i = this.ws(this.ws(keyEnd) + 1);
      } else {
        keyStart = keyEnd = -1;
      }
      const valueStart = i;
      const valueEnd = this.valueEnd(i);
      found.set(name, { keyStart, keyEnd, valueStart, valueEnd });
      index++;
      i = this.ws(valueEnd);
      if (t[i] === ",") i = this.ws(i + 1);
    }
    return found;
  }

  child(start: number, segment: string): JsonLocation | null {
    return this.members(start).get(segment) ?? null;
  }

  locate(segments: DataPath): JsonLocation | null {
    let start = this.ws(0);
    let location: JsonLocation | null = null;
    for (const segment of segments) {
      const c = this.text[start];
      if (c !== "{" && c !== "[") return null;
      location = this.child(start, segment);
      if (location === null) return null;
      start = location.valueStart;
    }
    return location;
  }
}

/**
 * The document of a JSON text: a byte-order mark is read past, and an integer beyond a number's
 * exact range is read as a big integer, so it is shown and written digit for digit.
 */
export function readJson(content: string): unknown {
  const text = content.startsWith(BOM) ? content.slice(1) : content;
  return withExactIntegers(text, JSON.parse(text));
}

const JSON_NUMBER = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;

/** A number typed into a field, read as JSON reads it: text that is no JSON number is refused. */
function readJsonNumber(text: string): number | bigint {
  if (!JSON_NUMBER.test(text)) throw new EditRefused("not a JSON number");
  if (/^-?\d+$/.test(text) && beyondExactRange(text)) return BigInt(text);
  const number = Number(text);
  // 1e400 would be read back as no number JSON can write.
  if (!Number.isFinite(number)) throw new EditRefused("beyond the range of a number");
  return number;
}

/** A value's JSON text; a big integer as its digits. */
function valueJson(value: unknown): string {
  if (typeof value === "bigint") return String(value);
  return JSON.stringify(value) ?? "null";
}

function rewrite(
  content: string,
  edit: (doc: unknown) => void,
  splice: (loc: JsonLocation) => string | null,
  path: DataPath,
): string | null {
  const original = readJson(content);
  const expected = readJson(content);
  edit(expected);
  if (sameData(original, expected)) return null;
  const location = new Scanner(content).locate(path);
  if (location !== null) {
    const candidate = splice(location);
    if (candidate !== null) {
      try {
        if (sameData(readJson(candidate), expected)) return candidate;
      } catch {
        // refused below
      }
    }
  }
  // Writing the whole document again would lose the file's own layout.
  throw new EditRefused("the edit cannot be written as a change of its own text");
}

/**
 * The text after giving the leaf at `path` a new value, only that value's text changed; null when the
 * document would not change. Refused when the value's text cannot be found.
 */
export function editJsonValue(content: string, path: DataPath, typed: unknown): string | null {
  const value = typedValue(typed, readJsonNumber);
  // JSON has no not-a-number nor infinity: no text of them would read back.
  if (typeof value === "number" && !Number.isFinite(value)) {
    throw new EditRefused("JSON has no such number");
  }
  // A number is written as typed (1.50 stays 1.50), being a JSON number.
  const text = typedSource(typed) ?? valueJson(value);
  return rewrite(
    content,
    (doc) => setValueAtPath(doc, path, value),
    (loc) => content.slice(0, loc.valueStart) + text + content.slice(loc.valueEnd),
    path,
  );
}

export function renameJsonKey(content: string, path: DataPath, newKey: string): string | null {
  return rewrite(
    content,
    (doc) => renameKeyAtPath(doc, path, newKey),
    (loc) =>
      loc.keyStart < 0
        ? null
        : content.slice(0, loc.keyStart) + JSON.stringify(newKey) + content.slice(loc.keyEnd),
    path,
  );
}
