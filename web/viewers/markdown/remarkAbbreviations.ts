// Abbreviations: a line "*[TERM]: expansion" defines TERM, and every occurrence of TERM between
// non-word characters becomes an <abbr> titled with the expansion. Definition lines never show.
import type { Paragraph, Parent, PhrasingContent, Root, RootContent, Text } from "mdast";

export interface AbbrNode {
  type: "abbr";
  children: Text[];
  data: { hName: "abbr"; hProperties: { title: string } };
}

declare module "mdast" {
  interface PhrasingContentMap {
    abbr: AbbrNode;
  }
}

const DEFINITION = /^[ \t]*\*\[([^\]\n]+)\]:[ \t]*(.*)$/;

const escapeRegExp = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

/** Takes definition lines out of the paragraph's text; true when nothing else is left. */
function takeDefinitions(paragraph: Paragraph, found: Map<string, string>): boolean {
  const kept: PhrasingContent[] = [];
  for (const child of paragraph.children) {
    if (child.type !== "text") {
      kept.push(child);
      continue;
    }
    const lines = child.value.split("\n");
    const rest = lines.filter((line) => {
      const m = DEFINITION.exec(line);
      if (!m) return true;
      const term = m[1]!.trim();
      if (term && !found.has(term)) found.set(term, m[2]!.trim());
      return false;
    });
    if (rest.length === lines.length) kept.push(child);
    else if (rest.length > 0) kept.push({ ...child, value: rest.join("\n") });
  }
  paragraph.children = kept;
  return kept.every((c) => c.type === "text" && c.value.trim() === "") || kept.length === 0;
}

function collect(parent: Parent, found: Map<string, string>): void {
  parent.children = (parent.children as RootContent[]).filter((child) => {
    if (child.type === "paragraph") return !takeDefinitions(child, found);
    if ("children" in child) collect(child as Parent, found);
    return true;
  }) as never;
}

const SKIP = new Set(["code", "inlineCode", "math", "inlineMath", "html", "abbr"]);

function apply(parent: Parent, pattern: RegExp, terms: Map<string, string>): void {
  const out: RootContent[] = [];
  for (const child of parent.children as RootContent[]) {
    if (child.type === "text") {
      let last = 0;
      pattern.lastIndex = 0;
      for (let m = pattern.exec(child.value); m; m = pattern.exec(child.value)) {
        const term = m[1]!;
        const at = m.index + m[0].length - term.length;
        if (at > last) out.push({ type: "text", value: child.value.slice(last, at) });
        out.push({
          type: "abbr",
          children: [{ type: "text", value: term }],
          data: { hName: "abbr", hProperties: { title: terms.get(term)! } },
        } as AbbrNode as never);
        last = at + term.length;
      }
      if (last === 0) out.push(child);
      else if (last < child.value.length)
        out.push({ type: "text", value: child.value.slice(last) });
      continue;
    }
    if (!SKIP.has(child.type) && "children" in child) apply(child as Parent, pattern, terms);
    out.push(child);
  }
  parent.children = out as never;
}

export interface AbbreviationOptions {
  /** Terms known from the whole document, used instead of those this tree defines. */
  known?: Map<string, string>;
  /** Receives the definitions this tree holds, in order, first one per term. */
  found?: (terms: Map<string, string>) => void;
}

export function remarkAbbreviations(options: AbbreviationOptions = {}) {
  return (tree: Root) => {
    const found = new Map<string, string>();
    collect(tree, found);
    options.found?.(found);
    const terms = options.known ?? found;
    if (terms.size === 0) return;
    // Longer terms first, so "HTML5" wins over "HTML".
    const alternatives = [...terms.keys()].sort((a, b) => b.length - a.length).map(escapeRegExp);
    const pattern = new RegExp(
      `(?:^|(?<=[^\\p{L}\\p{N}_]))(${alternatives.join("|")})(?![\\p{L}\\p{N}_])`,
      "gu",
    );
    apply(tree, pattern, terms);
  };
}
