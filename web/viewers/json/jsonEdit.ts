import { renameKeyAtPath, setValueAtPath } from "../structured/dataTree";
import { EditRefused } from "../shared/textEdits";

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

  /** The member (last of its name, as JSON.parse keeps) or element at `segment` of the container at `start`. */
  child(start: number, segment: string): JsonLocation | null {
    const t = this.text;
    const isObject = t[start] === "{";
    let i = this.ws(start + 1);
    let found: JsonLocation | null = null;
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
      if (name === segment) found = { keyStart, keyEnd, valueStart, valueEnd };
      index++;
      i = this.ws(valueEnd);
      if (t[i] === ",") i = this.ws(i + 1);
    }
    return found;
  }

  locate(segments: string[]): JsonLocation | null {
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

function rewrite(
  content: string,
  edit: (doc: unknown) => void,
  splice: (loc: JsonLocation) => string | null,
  path: string,
): string | null {
  const original = JSON.parse(content) as unknown;
  const doc = JSON.parse(content) as unknown;
  edit(doc);
  const expected = JSON.stringify(doc);
  if (expected === JSON.stringify(original)) return null;
  const location = new Scanner(content).locate(path.split("."));
  if (location !== null) {
    const candidate = splice(location);
    if (candidate !== null) {
      try {
        if (JSON.stringify(JSON.parse(candidate)) === expected) return candidate;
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
export function editJsonValue(content: string, path: string, value: unknown): string | null {
  return rewrite(
    content,
    (doc) => setValueAtPath(doc, path, value),
    (loc) =>
      content.slice(0, loc.valueStart) +
      (JSON.stringify(value) ?? "null") +
      content.slice(loc.valueEnd),
    path,
  );
}

export function renameJsonKey(content: string, path: string, newKey: string): string | null {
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
