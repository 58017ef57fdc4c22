// Generated documents of every format, each with one random value edited: the text must read as
// the document with only that value changed, and every byte outside the value's own text must stay
// as it was. Each writer below notes where it put every value.
import { parseDelimited } from "../csv/delimited";
import { editDelimitedCell } from "../csv/delimitedEdit";
import { editJsonValue, readJson } from "../json/jsonEdit";
import { editTomlValue, parseToml } from "../toml/tomlEdit";
import { editYamlValue, readYaml } from "../yaml/yamlEdit";
import { pathId, setValueAtPath, type DataPath } from "./dataTree";

/** A small seeded generator, so a failure names the seed that shows it again. */
function random(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n: number) => Math.floor(next() * n);
  return {
    int,
    chance: (p: number) => next() < p,
    pick: <T>(list: readonly T[]): T => list[int(list.length)],
  };
}
type Random = ReturnType<typeof random>;

type Leaf = string | number | boolean;
type Doc = Leaf | Doc[] | { entries: [string, Doc][] };

const KEYS = ["name", "a.b", "a", "b", "with space", 'say "q"', "x-y", "ünï", "run", "k.e.y"];
const WORDS = ["plain", "two words", 'say "hi"', "a # b", "x: y", "tab\there", "üñí", "it's"];
const LINES = ["line one\nline two", "three\nlines\nhere\n", "kept\n\n", "a\n\nb"];

function leaf(r: Random, lines: boolean): Leaf {
  const kind = r.int(lines ? 4 : 3);
  if (kind === 0) return r.int(2001) - 1000;
  if (kind === 1) return r.chance(0.5);
  if (kind === 2) return r.pick(WORDS);
  return r.pick(LINES);
}

/** A map of a few members: leaves, lists of leaves and (while `depth` lasts) maps. */
function map(r: Random, depth: number, lines = true): { entries: [string, Doc][] } {
  const keys = [...KEYS].sort(() => r.int(3) - 1).slice(0, 1 + r.int(4));
  return {
    entries: keys.map((key): [string, Doc] => {
      const kind = r.int(depth > 0 ? 3 : 2);
      if (kind === 0) return [key, leaf(r, lines)];
      if (kind === 1) return [key, Array.from({ length: 1 + r.int(3) }, () => leaf(r, lines))];
      return [key, map(r, depth - 1, lines)];
    }),
  };
}

const isMap = (doc: Doc): doc is { entries: [string, Doc][] } =>
  typeof doc === "object" && !Array.isArray(doc);

function toData(doc: Doc): unknown {
  if (Array.isArray(doc)) return doc.map(toData);
  if (isMap(doc)) {
    const out: Record<string, unknown> = {};
    for (const [key, value] of doc.entries) setValueAtPath(out, [key], toData(value));
    return out;
  }
  return doc;
}

/** Text written piece by piece, noting where each value's text lies. */
class Writer {
  text = "";
  spans = new Map<string, [number, number, DataPath, Leaf]>();
  put(piece: string) {
    this.text += piece;
  }
  value(path: DataPath, value: Leaf, piece: string) {
    this.spans.set(pathId(path), [this.text.length, this.text.length + piece.length, path, value]);
    this.text += piece;
  }
}

function writeJson(r: Random, doc: Doc, eol: string): Writer {
  const w = new Writer();
  const indent = r.pick(["  ", "    ", "\t"]);
  const write = (node: Doc, path: DataPath, depth: number) => {
    if (Array.isArray(node)) {
      w.put("[");
      node.forEach((item, i) => {
        if (i > 0) w.put(r.pick([", ", ",", " , "]));
        write(item, [...path, String(i)], depth + 1);
      });
      w.put("]");
    } else if (isMap(node)) {
      const inner = indent.repeat(depth + 1);
      w.put("{" + eol);
      node.entries.forEach(([key, value], i) => {
        w.put(`${inner}${JSON.stringify(key)}${r.pick([": ", ":", " : "])}`);
        write(value, [...path, key], depth + 1);
        w.put((i < node.entries.length - 1 ? "," : "") + eol);
      });
      w.put(indent.repeat(depth) + "}");
    } else {
      w.value(path, node, JSON.stringify(node));
    }
  };
  write(doc, [], 0);
  if (r.chance(0.5)) w.put(eol);
  return w;
}

const plainYaml = (text: string) => /^[a-z][a-z ]*[a-z]$/.test(text) && text !== "true";

function writeYaml(r: Random, doc: { entries: [string, Doc][] }, eol: string): Writer {
  const w = new Writer();
  let endsInBlock = false;
  const scalar = (path: DataPath, value: Leaf, indent: string) => {
    endsInBlock = false;
    if (typeof value === "string" && value.includes("\n")) {
      const trailing = /\n*$/.exec(value)![0].length;
      const chomp = trailing === 0 ? "-" : trailing === 1 ? "" : "+";
      const body = value.slice(0, value.length - trailing).split("\n");
      const lines = body.map((line) => (line ? indent + "  " + line : ""));
      w.value(
        path,
        value,
        `|${chomp}${eol}${lines.join(eol)}${eol}${eol.repeat(Math.max(0, trailing - 1))}`,
      );
      endsInBlock = true;
      return;
    }
    let text = typeof value === "string" ? JSON.stringify(value) : String(value);
    if (typeof value === "string" && plainYaml(value) && r.chance(0.5)) text = value;
    else if (typeof value === "string" && r.chance(0.3)) text = `'${value.replaceAll("'", "''")}'`;
    w.value(path, value, text);
    if (r.chance(0.3)) w.put(" # note");
    w.put(eol);
  };
  const entries = (node: { entries: [string, Doc][] }, path: DataPath, indent: string) => {
    for (const [key, value] of node.entries) {
      if (r.chance(0.2)) w.put(`${indent}# about ${key}${eol}`);
      w.put(`${indent}${plainYaml(key) ? key : JSON.stringify(key)}:`);
      if (Array.isArray(value)) {
        w.put(eol);
        value.forEach((item, i) => {
          w.put(`${indent}  - `);
          scalar([...path, key, String(i)], item as Leaf, indent + "  ");
        });
      } else if (isMap(value)) {
        w.put(eol);
        entries(value, [...path, key], indent + "  ");
      } else {
        w.put(" ");
        scalar([...path, key], value, indent);
      }
    }
  };
  entries(doc, [], "");
  // A file without a final line end, where its last value would not read otherwise.
  if (!endsInBlock && r.chance(0.5)) w.text = w.text.slice(0, -eol.length);
  return w;
}

function tomlKey(key: string): string {
  return /^[A-Za-z0-9_-]+$/.test(key) ? key : JSON.stringify(key);
}

function writeToml(r: Random, doc: { entries: [string, Doc][] }, eol: string): Writer {
  const w = new Writer();
  const value = (path: DataPath, v: Leaf) => {
    if (typeof v !== "string") return w.value(path, v, String(v));
    if (v.includes("\n")) {
      const quote = r.pick(['"""', "'''"]);
      return w.value(path, v, `${quote}${eol}${v}${quote}`);
    }
    if (!/['\t]/.test(v) && r.chance(0.4)) return w.value(path, v, `'${v}'`);
    w.value(path, v, JSON.stringify(v));
  };
  const table = (node: { entries: [string, Doc][] }, path: DataPath) => {
    for (const [key, v] of node.entries) {
      if (isMap(v)) continue;
      if (r.chance(0.2)) w.put(`# about ${key}${eol}`);
      w.put(`${tomlKey(key)} = `);
      if (Array.isArray(v)) {
        w.put("[");
        v.forEach((item, i) => {
          if (i > 0) w.put(", ");
          value([...path, key, String(i)], item as Leaf);
        });
        w.put("]");
      } else {
        value([...path, key], v);
      }
      w.put((r.chance(0.3) ? " # note" : "") + eol);
    }
    for (const [key, v] of node.entries) {
      if (!isMap(v)) continue;
      const at = [...path, key];
      w.put(`${eol}[${at.map(tomlKey).join(".")}]${eol}`);
      table(v, at);
    }
  };
  table(doc, []);
  if (r.chance(0.5)) w.text = w.text.replace(/(\r?\n)$/, "");
  return w;
}

/**
 * A new value of the old one's kind; a string's line breaks as `eol`. Some multi-line ones start
 * with a space, which a YAML block can hold only with an indentation indicator.
 */
function newValue(r: Random, old: Leaf, eol: string): Leaf {
  for (;;) {
    let next = leaf(r, true);
    if (typeof next === "string" && next.includes("\n") && r.chance(0.3)) next = `  ${next}`;
    if (typeof next === "string") next = next.replaceAll("\n", eol);
    if (typeof next === typeof old && next !== old) return next;
  }
}

interface Format {
  name: string;
  write: (r: Random, eol: string) => { doc: Doc; writer: Writer };
  read: (text: string) => unknown;
  edit: (text: string, path: DataPath, value: unknown) => string | null;
  /** Multi-line strings read with the file's line end. */
  keepsLineEnds?: boolean;
}

const withEol = (doc: Doc, eol: string): Doc => {
  if (Array.isArray(doc)) return doc.map((d) => withEol(d, eol));
  if (isMap(doc)) return { entries: doc.entries.map(([k, v]) => [k, withEol(v, eol)]) };
  return typeof doc === "string" ? doc.replaceAll("\n", eol) : doc;
};

const FORMATS: Format[] = [
  {
    name: "JSON",
    write: (r, eol) => {
      const doc = r.chance(0.2) ? [map(r, 1), leaf(r, true)] : map(r, 2);
      return { doc, writer: writeJson(r, doc, eol) };
    },
    read: readJson,
    edit: editJsonValue,
  },
  {
    name: "YAML",
    write: (r, eol) => {
      const doc = map(r, 2);
      return { doc, writer: writeYaml(r, doc, eol) };
    },
    read: readYaml,
    edit: editYamlValue,
  },
  {
    name: "TOML",
    write: (r, eol) => {
      const doc = withEol(map(r, 2), eol) as { entries: [string, Doc][] };
      return { doc, writer: writeToml(r, doc, eol) };
    },
    read: parseToml,
    edit: editTomlValue,
    keepsLineEnds: true,
  },
];

describe.each(FORMATS)("a random one-value edit of $name", (format) => {
  it.each(Array.from({ length: 150 }, (_, seed) => seed))("seed %i", (seed) => {
    const r = random(seed * 7919 + format.name.length);
    const eol = r.chance(0.5) ? "\r\n" : "\n";
    const { doc, writer } = format.write(r, eol);
    const { text, spans } = writer;
    expect(format.read(text)).toEqual(toData(doc));

    const [start, end, path, old] = r.pick([...spans.values()]);
    const value = newValue(r, old, format.keepsLineEnds ? eol : "\n");
    const out = format.edit(text, path, value)!;

    const expected = toData(doc);
    setValueAtPath(expected, path, value);
    expect(format.read(out)).toEqual(expected);
    expect(out.slice(0, start)).toBe(text.slice(0, start));
    expect(out.slice(out.length - (text.length - end))).toBe(text.slice(end));
  });
});

describe("a random one-cell edit of CSV", () => {
  const CELLS = ["plain", "two words", "", '"quoted"', "a,b", "line\nbreak"];
  it.each(Array.from({ length: 150 }, (_, seed) => seed))("seed %i", (seed) => {
    const r = random(seed * 104729 + 3);
    const eol = r.chance(0.5) ? "\r\n" : "\n";
    const columns = 1 + r.int(4);
    const rows = Array.from({ length: 2 + r.int(4) }, () =>
      Array.from({ length: columns }, () => r.pick(CELLS).replaceAll("\n", eol)),
    );
    rows[rows.length - 1][0] = "last"; // a last row of empty cells would not read back
    const fields: [number, number][][] = [];
    let text = "";
    rows.forEach((row, i) => {
      if (i > 0) text += eol;
      fields.push(
        row.map((cell, j) => {
          if (j > 0) text += ",";
          const quoted = /[",\r\n]/.test(cell) || r.chance(0.2);
          const written = quoted ? `"${cell.replaceAll('"', '""')}"` : cell;
          text += written;
          return [text.length - written.length, text.length];
        }),
      );
    });
    if (r.chance(0.5)) text += eol;
    expect(parseDelimited(text)).toEqual(rows);

    const row = r.int(rows.length);
    const column = r.int(columns);
    const old = rows[row][column];
    // A text field hands line feeds back, whatever the file's line end.
    const typed = r.pick(CELLS.filter((cell) => cell !== old.replaceAll(eol, "\n")));
    const out = editDelimitedCell(text, ",", row, column, typed)!;

    const lineEnd = /\r\n|\n/.exec(old)?.[0] ?? eol;
    const expected = rows.map((cells) => [...cells]);
    expected[row][column] = typed.replaceAll("\n", lineEnd);
    expect(parseDelimited(out)).toEqual(expected);
    const [start, end] = fields[row][column];
    expect(out.slice(0, start)).toBe(text.slice(0, start));
    expect(out.slice(out.length - (text.length - end))).toBe(text.slice(end));
  });
});
