// The LaTeX reader and writer. The reader removes comments, finds display math over the whole
// text and reads the rest line by line; each node records where its editable text lies in the
// source as written (comments included), so an edit in the viewer replaces that text alone.
import { sourceLines, type SourceSpan } from "../markup/sourceEdit";

export type TexNodeType = "heading" | "math-block" | "command" | "text";

export interface TexNode {
  type: TexNodeType;
  /** Headings: 0 part and title, 1 chapter, 2 section, 3 subsection, 4 subsubsection. */
  level?: number;
  /** For math blocks the LaTeX handed to KaTeX. */
  content: string;
  /** Set by the reader on headings, math blocks and text: the editable text in the source. */
  source?: SourceSpan;
}

const HEADING_LEVELS: Record<string, number> = {
  part: 0,
  chapter: 1,
  section: 2,
  subsection: 3,
  subsubsection: 4,
};
const HEADING_COMMAND = /^\\(subsubsection|subsection|section|chapter|part)(?![a-zA-Z])/;
const HEADING_FORM = /^\\(subsubsection|subsection|section|chapter|part)\*?\{([^}]*)\}/;
const BRACED = "\\{((?:[^{}]|\\{[^{}]*\\})*)\\}";
const TITLE = new RegExp("^\\\\title" + BRACED);
const AUTHOR = new RegExp("^\\\\author" + BRACED);
const COMMAND_PREFIXES = [
  "\\documentclass",
  "\\usepackage",
  "\\begin{document}",
  "\\end{document}",
  "\\maketitle",
  "\\tableofcontents",
  "\\newcommand",
  "\\renewcommand",
  "\\input",
  "\\include",
];
const MATH_ENVIRONMENTS: Record<string, string> = {
  equation: "equation",
  align: "aligned",
  gather: "gathered",
  multline: "multline",
  eqnarray: "aligned",
};

/** The text without comments, and a map from its offsets to those of the source. */
function stripComments(text: string) {
  const lines = sourceLines(text);
  const starts: number[] = [];
  const parts: string[] = [];
  let at = 0;
  for (const line of lines) {
    const cut = /(?<!\\)%/.exec(line.text);
    const kept = cut ? line.text.slice(0, cut.index) : line.text;
    starts.push(at);
    parts.push(kept);
    at += kept.length + 1;
  }
  const toSource = (offset: number): number => {
    let lo = 0;
    let hi = starts.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid]! <= offset) lo = mid;
      else hi = mid - 1;
    }
    return lines[lo]!.start + (offset - starts[lo]!);
  };
  return { stripped: parts.join("\n"), toSource };
}

interface MathMatch {
  start: number;
  end: number;
  bodyStart: number;
  bodyEnd: number;
  content: string;
}

function findMath(text: string): MathMatch[] {
  const found: MathMatch[] = [];
  const add = (
    re: RegExp,
    make: (m: RegExpExecArray) => { open: number; body: string; content: string },
  ) => {
    for (const m of text.matchAll(re)) {
      const { open, body, content } = make(m);
      const bodyStart = m.index + open;
      found.push({
        start: m.index,
        end: m.index + m[0].length,
        bodyStart,
        bodyEnd: bodyStart + body.length,
        content,
      });
    }
  };
  add(/\\\[([\s\S]*?)\\\]/g, (m) => ({ open: 2, body: m[1]!, content: m[1]!.trim() }));
  add(/\$\$([\s\S]*?)\$\$/g, (m) => ({ open: 2, body: m[1]!, content: m[1]!.trim() }));
  add(/\\begin\{(equation|align|gather|multline|eqnarray)(\*?)\}([\s\S]*?)\\end\{\1\2\}/g, (m) => {
    const env = MATH_ENVIRONMENTS[m[1]!]!;
    return {
      open: `\\begin{${m[1]}${m[2]}}`.length,
      body: m[3]!,
      content: `\\begin{${env}}${m[3]}\\end{${env}}`,
    };
  });
  found.sort((a, b) => a.start - b.start);
  const kept: MathMatch[] = [];
  for (const m of found) {
    const last = kept[kept.length - 1];
    if (!last || m.start >= last.end) kept.push(m);
  }
  return kept;
}

/** Reads a LaTeX document into blocks; a failure gives one text block with the whole content. */
export function parseTexDocument(text: string): TexNode[] {
  try {
    return readBlocks(text);
  } catch {
    return [{ type: "text", content: text, source: { start: 0, end: text.length } }];
  }
}

function readBlocks(text: string): TexNode[] {
  const { stripped, toSource } = stripComments(text);
  const nodes: TexNode[] = [];
  const span = (start: number, end: number): SourceSpan => ({
    start: toSource(start),
    end: toSource(end),
  });

  let pending: { text: string; start: number }[] = [];
  const flush = () => {
    if (pending.length === 0) return;
    const first = pending[0]!;
    const joined = pending.map((l) => l.text).join("\n");
    const content = joined.trim();
    pending = [];
    if (content === "") return;
    const lead = joined.length - joined.trimStart().length;
    const start = first.start + lead;
    // Pending lines lie next to each other in the text, so the joined text maps by offset.
    const end = first.start + joined.trimEnd().length;
    nodes.push({ type: "text", content, source: span(start, end) });
  };

  const readLines = (from: number, to: number) => {
    let at = from;
    for (const raw of stripped.slice(from, to).split("\n")) {
      const lineStart = at;
      at += raw.length + 1;
      const lead = raw.length - raw.trimStart().length;
      const trimmed = raw.trim();
      const base = lineStart + lead;
      if (HEADING_COMMAND.test(trimmed)) {
        flush();
        const m = HEADING_FORM.exec(trimmed);
        if (m) {
          const open = m[0].length - m[2]!.length - 1;
          nodes.push({
            type: "heading",
            level: HEADING_LEVELS[m[1]!]!,
            content: m[2]!,
            source: span(base + open, base + open + m[2]!.length),
          });
        }
        continue;
      }
      const title = TITLE.exec(trimmed);
      const author = title ? null : AUTHOR.exec(trimmed);
      if (title || author) {
        flush();
        const m = (title ?? author)!;
        const open = m[0].length - m[1]!.length - 1;
        nodes.push({
          type: title ? "heading" : "text",
          ...(title ? { level: 0 } : {}),
          content: m[1]!,
          source: span(base + open, base + open + m[1]!.length),
        });
        continue;
      }
      if (COMMAND_PREFIXES.some((p) => trimmed.startsWith(p))) {
        flush();
        nodes.push({ type: "command", content: trimmed });
        continue;
      }
      pending.push({ text: raw, start: lineStart });
    }
    flush();
  };

  let at = 0;
  for (const m of findMath(stripped)) {
    readLines(at, m.start);
    nodes.push({ type: "math-block", content: m.content, source: span(m.bodyStart, m.bodyEnd) });
    at = m.end;
  }
  readLines(at, stripped.length);
  return nodes;
}

const LEVEL_COMMANDS = ["\\part", "\\chapter", "\\section", "\\subsection", "\\subsubsection"];

/** One node as the writer puts it down. */
export function writeTexNode(node: TexNode): string {
  switch (node.type) {
    case "heading": {
      const command =
        node.level === undefined ? "\\section" : (LEVEL_COMMANDS[node.level] ?? "\\part");
      return `${command}{${node.content}}`;
    }
    case "math-block":
      return `\\[\n${node.content}\n\\]`;
    default:
      return node.content;
  }
}

/**
 * Writes blocks back as a whole document, joined by one blank line. Lossy by design: comments,
 * "\title", "\author" and the math delimiters as written are not kept.
 */
export function writeTexDocument(nodes: readonly TexNode[]): string {
  return nodes.map(writeTexNode).join("\n\n");
}
