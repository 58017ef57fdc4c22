// Front matter is read by plain line rules, not as YAML: nested maps and block lists are
// not recognised, and every line with a colon is one top-level entry.

export type FrontmatterValue = string | number | boolean | string[];
export type Frontmatter = Map<string, FrontmatterValue>;

export interface ParsedDocument {
  data: Frontmatter | null;
  body: string;
}

// The block needs at least one line between the two "---" lines.
const BLOCK = /^---\r?\n([\s\S]*?)\r?\n---(?:\r?\n|$)/;

const DECIMAL = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;
const INFINITY = /^[+-]?Infinity$/;
const PREFIXED = /^0(?:[xX][0-9a-fA-F]+|[oO][0-7]+|[bB][01]+)$/;
const CANONICAL_INDEX = /^(?:0|[1-9]\d*)$/;

const isQuote = (c: string | undefined) => c === '"' || c === "'";

/** Drops one leading and one trailing quote character, each on its own. */
function unquote(text: string): string {
  let out = text;
  if (isQuote(out[0])) out = out.slice(1);
  if (isQuote(out[out.length - 1])) out = out.slice(0, -1);
  return out;
}

export function parseValue(raw: string): FrontmatterValue {
  if (/^\[[^\]]*\]$/.test(raw)) {
    return raw
      .slice(1, -1)
      .split(",")
      .map((item) => unquote(item.trim()))
      .filter((item) => item !== "");
  }
  if (raw === "true") return true;
  if (raw === "false") return false;
  if (raw !== "" && (DECIMAL.test(raw) || INFINITY.test(raw) || PREFIXED.test(raw)))
    return Number(raw);
  return unquote(raw);
}

/** Keys that read as array indices come first in ascending order, the rest as they appeared. */
function ordered(entries: Map<string, FrontmatterValue>): Frontmatter {
  const isIndex = (k: string) => CANONICAL_INDEX.test(k) && Number(k) < 2 ** 32 - 1;
  const keys = [...entries.keys()];
  const indices = keys.filter(isIndex).sort((a, b) => Number(a) - Number(b));
  const others = keys.filter((k) => !isIndex(k));
  return new Map([...indices, ...others].map((k) => [k, entries.get(k)!]));
}

/** Splits a document into its front matter (null without a block) and its body. */
export function parseFrontmatter(text: string): ParsedDocument {
  const block = BLOCK.exec(text);
  if (!block) return { data: null, body: text };
  const entries = new Map<string, FrontmatterValue>();
  for (const line of block[1]!.split(/\r?\n/)) {
    const colon = line.indexOf(":");
    if (colon === -1) continue;
    const key = line.slice(0, colon).trim();
    if (key === "") continue;
    // A repeated key keeps its first position (Map.set does) and takes the later value.
    entries.set(key, parseValue(line.slice(colon + 1).trim()));
  }
  return { data: ordered(entries), body: text.slice(block[0].length) };
}

/** Whether the pipeline should look for front matter at all. */
export function startsWithFrontmatterFence(text: string): boolean {
  return /^---\r?\n/.test(text);
}
