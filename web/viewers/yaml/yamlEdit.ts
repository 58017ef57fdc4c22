import {
  isMap,
  isScalar,
  isSeq,
  parseAllDocuments,
  parseDocument,
  stringify,
  type Document,
} from "yaml";
import {
  renameKeyAtPath,
  setValueAtPath,
  typedSource,
  typedValue,
  type DataPath,
} from "../structured/dataTree";
import { sameData } from "../structured/sameData";
import { applyEdits, EditRefused } from "../shared/textEdits";

// Every edit replaces only the source text of the scalar it changes (a value or a key), in the
// style that scalar was written in; an edit that cannot be written so is refused, never written
// by regenerating the document.

function documentsOf(content: string): Document.Parsed[] {
  const documents = [...parseAllDocuments(content, { intAsBigInt: true })];
  for (const document of documents) {
    if (document.errors.length > 0) throw document.errors[0];
  }
  return documents;
}

// Integers are read exactly; those a number holds exactly are numbers again.
const reviver = (_key: unknown, value: unknown) =>
  typeof value === "bigint" && Number.isSafeInteger(Number(value)) ? Number(value) : value;

function dataOf(documents: Document.Parsed[]): unknown {
  const toJS = (document: Document.Parsed) => document.toJS({ reviver }) as unknown;
  if (documents.length > 1) return documents.map(toJS);
  return (documents[0] ? toJS(documents[0]) : null) ?? null;
}

/**
 * The data of a YAML text: the one document's, or for a text of several documents the list of
 * them, in order (every document is shown and can be edited, under its index). Throws the reader's
 * message for text that is not YAML.
 */
export function readYaml(content: string): unknown {
  return dataOf(documentsOf(content));
}

interface YamlSlot {
  /** The scalar of the member's key; absent for a sequence element and a document itself. */
  key?: unknown;
  node: unknown;
}

function keyName(key: unknown): string {
  return isScalar(key) ? String(key.value) : String(key);
}

function locate(documents: Document.Parsed[], path: DataPath): YamlSlot | null {
  let segments = path;
  let document = documents[0];
  if (documents.length > 1) {
    document = documents[Number(path[0])];
    segments = path.slice(1);
  }
  if (!document) return null;
  let slot: YamlSlot = { node: document.contents };
  for (const segment of segments) {
    const current = slot.node;
    if (isMap(current)) {
      const pair = current.items.findLast((item) => keyName(item.key) === segment);
      if (!pair) return null;
      slot = { key: pair.key, node: pair.value };
    } else if (isSeq(current) && /^\d+$/.test(segment) && Number(segment) < current.items.length) {
      slot = { node: current.items[Number(segment)] };
    } else {
      return null;
    }
  }
  return slot;
}

/** How many spaces the line holding `at` starts with. */
function lineIndent(content: string, at: number): number {
  const lineStart = content.lastIndexOf("\n", at - 1) + 1;
  return /^ */.exec(content.slice(lineStart))![0].length;
}

const leadingSpaces = (line: string) => /^ */.exec(line)![0].length;

/**
 * A value written as folded content: a line break between two plain text lines would fold into a
 * space, so each run of breaks there gets one more; breaks beside lines that start with white
 * space are kept as they are.
 */
function foldedBody(body: string): string {
  return body.replace(/\n+/g, (run, at: number) => {
    const lineStart = body.lastIndexOf("\n", at - 1) + 1;
    const before = body[lineStart];
    const after = body[at + run.length];
    const plain = (c: string | undefined) => c !== undefined && c !== " " && c !== "\t";
    return plain(before) && plain(after) ? run + "\n" : run;
  });
}

/**
 * Block scalars (`|` or `>`) holding `value`, written over the source text `raw` of the one they
 * replace: the same indicator, indentation indicator, comment and indentation, and its chomping
 * unless the value's final line breaks need another. A value whose first line starts with a space
 * needs an indentation indicator, which the reader alone can tell (it counts from the indentation
 * of the node above): each one that may fit is given, to be tried in turn.
 */
function blockTexts(value: string, raw: string, content: string, start: number): string[] {
  const headerEnd = raw.search(/\r?\n/);
  if (headerEnd < 0) return [];
  const header = /^([|>])([-+]?)([1-9]?)([-+]?)(.*)$/.exec(raw.slice(0, headerEnd));
  if (!header) return [];
  const [, indicator, chompBefore, digit, chompAfter, rest] = header;
  const eol = raw[headerEnd] === "\r" ? "\r\n" : "\n";
  const lines = raw.slice(headerEnd + eol.length).split(/\r?\n/);
  const filled = lines.filter((line) => line.trim() !== "").map(leadingSpaces);
  const firstIndent = filled[0] ?? lineIndent(content, start) + 2;
  // The indentation the reader takes off each line: the first line's, unless an indicator gives it
  // (then it is no more than the least indented line's).
  const least = Math.min(...filled, firstIndent);
  const indents = digit ? Array.from({ length: least }, (_, i) => least - i) : [firstIndent];

  const trailing = /\n*$/.exec(value)![0].length;
  const body = value.slice(0, value.length - trailing);
  const chomp = chompBefore || chompAfter;
  const fits =
    (chomp === "+" && trailing >= 1) ||
    (chomp === "" && trailing === 1) ||
    (chomp === "-" && trailing === 0);
  const nextChomp = fits ? chomp : trailing === 0 ? "-" : trailing === 1 ? "" : "+";
  const digits =
    digit || !/^\n* /.test(body) ? [digit] : ["1", "2", "3", "4", "5", "6", "7", "8", "9"];

  const text = indicator === ">" ? foldedBody(body) : body;
  // The block ends with its last line's break where the one it replaces did (not at a file's end
  // without one); kept final line breaks follow as empty lines.
  const ending = /\n$/.test(raw) ? eol + eol.repeat(Math.max(0, trailing - 1)) : "";
  return indents.flatMap((indent) =>
    digits.map((d) => {
      const head = chompAfter
        ? `${indicator}${d}${nextChomp}${rest}`
        : `${indicator}${nextChomp}${d}${rest}`;
      const pad = " ".repeat(indent);
      const written = body === "" ? [] : text.split("\n").map((line) => (line ? pad + line : ""));
      return [head, ...written].join(eol) + ending;
    }),
  );
}

/** The ways to write `value` over the scalar `node`, its own style first. */
function scalarTexts(value: unknown, node: unknown, content: string): string[] {
  if (!isScalar(node) || !node.range) return [];
  const [start, end] = node.range;
  const raw = content.slice(start, end);
  const texts: (string | null)[] = [];
  if (typeof value === "string") {
    const multiline = value.includes("\n");
    if (node.type === "BLOCK_LITERAL" || node.type === "BLOCK_FOLDED") {
      texts.push(...blockTexts(value, raw, content, start));
      // A value that folding cannot carry is written as a literal block instead.
      if (node.type === "BLOCK_FOLDED")
        texts.push(...blockTexts(value, `|${raw.slice(1)}`, content, start));
    } else if (node.type === "QUOTE_SINGLE" && !multiline) {
      texts.push(`'${value.replaceAll("'", "''")}'`);
    } else if (node.type !== "QUOTE_DOUBLE" && !multiline) {
      texts.push(stringify(value, { lineWidth: 0 }).replace(/\n$/, ""));
    }
    texts.push(JSON.stringify(value));
  } else {
    texts.push(stringify(value, { lineWidth: 0 }).replace(/\n$/, ""));
  }
  return texts.filter((text): text is string => text !== null);
}

function rewrite(
  content: string,
  path: DataPath,
  edit: (data: unknown) => void,
  target: (slot: YamlSlot) => unknown,
  value: unknown,
  typed?: string,
): string | null {
  const documents = documentsOf(content);
  const original = dataOf(documents);
  const expected = dataOf(documents);
  edit(expected);
  if (sameData(original, expected)) return null;
  const slot = locate(documents, path);
  const node = slot && target(slot);
  if (isScalar(node) && node.range) {
    const [start, end] = node.range;
    // Text typed into a number field is tried as typed first (0x1F stays 0x1F).
    const texts = scalarTexts(value, node, content);
    for (const text of typed === undefined ? texts : [typed, ...texts]) {
      const candidate = applyEdits(content, [{ start, end, text }]);
      try {
        if (sameData(readYaml(candidate), expected)) return candidate;
      } catch {
        // the next form, or refused below
      }
    }
  }
  // Anchors, aliases, complex keys: writing the document again would lose its own layout.
  throw new EditRefused("the edit cannot be written as a change of its own text");
}

/**
 * A number typed into a field, read as the reader reads a plain scalar: text that reads as
 * anything else (a string, a comment after it) is refused. `.nan` and `.inf` are numbers there;
 * digits too many for a number are not taken for infinity.
 */
function readYamlNumber(text: string): number | bigint {
  const document = parseDocument(text, { intAsBigInt: true });
  const node = document.contents;
  if (document.errors.length === 0 && isScalar(node) && node.range?.[0] === 0) {
    const number = reviver(null, node.value);
    const whole = node.range[1] === text.length;
    if (whole && typeof number === "bigint") return number;
    if (whole && typeof number === "number" && (Number.isFinite(number) || !/\d/.test(text))) {
      return number;
    }
  }
  throw new EditRefused("not a YAML number");
}

export function editYamlValue(content: string, path: DataPath, typed: unknown): string | null {
  const value = typedValue(typed, readYamlNumber);
  return rewrite(
    content,
    path,
    (data) => setValueAtPath(data, path, value),
    (slot) => slot.node,
    value,
    typedSource(typed),
  );
}

export function renameYamlKey(content: string, path: DataPath, newKey: string): string | null {
  return rewrite(
    content,
    path,
    (data) => renameKeyAtPath(data, path, newKey),
    (slot) => slot.key,
    newKey,
  );
}
