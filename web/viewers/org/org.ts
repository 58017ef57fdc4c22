// The Org reader and writer. The reader recognises a fixed set of block constructs by their
// lines; each node also records where its editable text lies in the source, so an edit in the
// viewer replaces that text alone.
import { sourceLines, type SourceLine, type SourceSpan } from "../markup/sourceEdit";

export type OrgNodeType =
  "heading" | "todo" | "text" | "code-block" | "quote" | "table" | "list" | "property";

export const TODO_STATES = ["TODO", "DONE", "IN-PROGRESS", "WAITING", "CANCELLED"] as const;
export type TodoState = (typeof TODO_STATES)[number];

export interface OrgSource {
  /** The title, the block's lines, or the body between its delimiter lines. */
  text: SourceSpan;
  /** Todo items: the state word. */
  state?: SourceSpan;
  /** Tables: the cells of each row (separator lines left out). Lists: each item's text. */
  parts?: SourceSpan[][];
}

export interface OrgNode {
  type: OrgNodeType;
  /** Headings and todo items, 1 to 6. */
  level?: number;
  content: string;
  todoState?: TodoState;
  /** "A", "B" or "C". */
  priority?: string;
  /** Code blocks; "plaintext" when none was given. */
  language?: string;
  /** Set by the reader; absent on nodes made elsewhere. */
  source?: OrgSource;
}

const HEADING = /^(\*{1,6})(\s+)(\S.*?)\s*$/;
const LIST_ITEM = /^(?:[-+]|\d+[.)])\s/;
const ITEM_MARKER = /^\s*(?:[-+]|\d+[.)])\s+/;
const TABLE_SEPARATOR = /^\|[-+]+\|$/;

function isHeading(line: string): boolean {
  return HEADING.test(line);
}

function startsConstruct(line: string): boolean {
  const trimmed = line.trim();
  return (
    isHeading(line) ||
    trimmed.startsWith("#+") ||
    trimmed.toUpperCase() === ":PROPERTIES:" ||
    trimmed.startsWith("|") ||
    LIST_ITEM.test(trimmed)
  );
}

function trimmedSpan(line: SourceLine, from: number): SourceSpan {
  const rest = line.text.slice(from);
  const lead = rest.length - rest.trimStart().length;
  const text = rest.trim();
  const start = line.start + from + lead;
  return { start, end: start + text.length };
}

/** A table line split into cells, each with its offsets within the line (trimmed). */
export function tableCells(line: string): { text: string; start: number; end: number }[] {
  const pipes: number[] = [];
  for (let i = 0; i < line.length; i++) if (line[i] === "|") pipes.push(i);
  const cells: { text: string; start: number; end: number }[] = [];
  for (let k = 0; k < pipes.length; k++) {
    const from = pipes[k]! + 1;
    const to = k + 1 < pipes.length ? pipes[k + 1]! : line.length;
    const raw = line.slice(from, to);
    if (k + 1 === pipes.length && raw.trim() === "") break;
    const lead = raw.length - raw.trimStart().length;
    const text = raw.trim();
    cells.push({ text, start: from + lead, end: from + lead + text.length });
  }
  return cells;
}

export function isTableSeparator(line: string): boolean {
  return TABLE_SEPARATOR.test(line.trim());
}

/** The rows of a table's text: separator lines dropped, cells trimmed. */
export function tableRows(content: string): string[][] {
  return content
    .split("\n")
    .filter((l) => l.trim() !== "" && !isTableSeparator(l))
    .map((l) => tableCells(l).map((c) => c.text));
}

/** A list line without its marker. */
export function listItemText(line: string): string {
  return line.replace(ITEM_MARKER, "").trim();
}

/** The marker (with its indentation and following space) a list line starts with. */
export function listItemMarker(line: string): string {
  return ITEM_MARKER.exec(line)?.[0] ?? "";
}

export function isNumberedItem(line: string): boolean {
  return /^\s*\d+[.)]\s/.test(line);
}

function headingNode(line: SourceLine): OrgNode {
  const m = HEADING.exec(line.text)!;
  const level = m[1]!.length;
  const titleStart = m[1]!.length + m[2]!.length;
  const title = m[3]!;
  const state = TODO_STATES.find((s) => title === s || title.startsWith(s + " "));
  if (!state) {
    return {
      type: "heading",
      level,
      content: title,
      source: {
        text: { start: line.start + titleStart, end: line.start + titleStart + title.length },
      },
    };
  }
  let offset = titleStart + state.length;
  let rest = title.slice(state.length).trimStart();
  offset += title.length - state.length - rest.length;
  let priority: string | undefined;
  const p = /^\[#([ABC])\]/.exec(rest);
  if (p) {
    priority = p[1];
    const after = rest.slice(p[0].length);
    const trimmed = after.trimStart();
    offset += p[0].length + after.length - trimmed.length;
    rest = trimmed;
  }
  const end = line.start + offset + rest.length;
  return {
    type: "todo",
    level,
    content: rest,
    todoState: state,
    ...(priority ? { priority } : {}),
    source: {
      state: { start: line.start + titleStart, end: line.start + titleStart + state.length },
      text: { start: line.start + offset, end, pad: [" ", ""] },
    },
  };
}

/**
 * Reads an Org document into blocks. Every step consumes at least one line, and the step cap
 * turns whatever is left after (lines x 2 + 1000) steps into one text block.
 */
export function parseOrgDocument(text: string): OrgNode[] {
  try {
    return readBlocks(text);
  } catch {
    return [{ type: "text", content: text, source: { text: { start: 0, end: text.length } } }];
  }
}

function readBlocks(text: string): OrgNode[] {
  const lines = sourceLines(text);
  const nodes: OrgNode[] = [];
  const maxSteps = lines.length * 2 + 1000;
  const joined = (from: number, to: number) =>
    lines
      .slice(from, to)
      .map((l) => l.text)
      .join("\n");
  const spanOf = (from: number, to: number): SourceSpan =>
    from < to ? { start: lines[from]!.start, end: lines[to - 1]!.end } : { start: 0, end: 0 };

  /** A block between an opening line and its end line (or the document's end). */
  const delimited = (open: number, isEnd: (trimmed: string) => boolean) => {
    let close = open + 1;
    while (close < lines.length && !isEnd(lines[close]!.text.trim())) close++;
    const closed = close < lines.length;
    const body: SourceSpan =
      close > open + 1
        ? spanOf(open + 1, close)
        : closed
          ? { start: lines[close]!.start, end: lines[close]!.start, pad: ["", "\n"] }
          : { start: lines[open]!.end, end: lines[open]!.end, pad: ["\n", ""] };
    return { content: joined(open + 1, close), body, next: closed ? close + 1 : close };
  };

  let i = 0;
  let steps = 0;
  while (i < lines.length) {
    if (++steps > maxSteps) {
      nodes.push({
        type: "text",
        content: joined(i, lines.length),
        source: { text: spanOf(i, lines.length) },
      });
      break;
    }
    const line = lines[i]!;
    const trimmed = line.text.trim();
    const upper = trimmed.toUpperCase();

    if (trimmed === "") {
      i++;
      continue;
    }
    if (isHeading(line.text)) {
      nodes.push(headingNode(line));
      i++;
      continue;
    }
    if (upper.startsWith("#+BEGIN_SRC")) {
      const language = trimmed.slice("#+BEGIN_SRC".length).trim().split(/\s+/)[0] || "plaintext";
      const block = delimited(i, (t) => t.toUpperCase().startsWith("#+END_SRC"));
      nodes.push({
        type: "code-block",
        content: block.content,
        language,
        source: { text: block.body },
      });
      i = block.next;
      continue;
    }
    if (upper.startsWith("#+BEGIN_QUOTE")) {
      const block = delimited(i, (t) => t.toUpperCase().startsWith("#+END_QUOTE"));
      nodes.push({ type: "quote", content: block.content, source: { text: block.body } });
      i = block.next;
      continue;
    }
    if (upper.startsWith("#+BEGIN_")) {
      const name = /^#\+BEGIN_(\S*)/.exec(upper)![1]!;
      i = delimited(i, (t) => t.toUpperCase().startsWith("#+END_" + name)).next;
      continue;
    }
    if (upper === ":PROPERTIES:") {
      const block = delimited(i, (t) => t.toUpperCase() === ":END:");
      nodes.push({ type: "property", content: block.content, source: { text: block.body } });
      i = block.next;
      continue;
    }
    if (trimmed.startsWith("|")) {
      let end = i;
      while (end < lines.length && lines[end]!.text.trim().startsWith("|")) end++;
      const parts = lines
        .slice(i, end)
        .filter((l) => !isTableSeparator(l.text))
        .map((l) =>
          tableCells(l.text).map((c) => ({ start: l.start + c.start, end: l.start + c.end })),
        );
      nodes.push({
        type: "table",
        content: joined(i, end),
        source: { text: spanOf(i, end), parts },
      });
      i = end;
      continue;
    }
    if (trimmed.startsWith("#+")) {
      i++;
      continue;
    }
    if (LIST_ITEM.test(trimmed)) {
      let end = i + 1;
      while (end < lines.length) {
        const t = lines[end]!.text;
        if (t.trim() === "" || !(LIST_ITEM.test(t.trim()) || /^\s/.test(t))) break;
        end++;
      }
      const parts = lines.slice(i, end).map((l) => [trimmedSpan(l, listItemMarker(l.text).length)]);
      nodes.push({
        type: "list",
        content: joined(i, end),
        source: { text: spanOf(i, end), parts },
      });
      i = end;
      continue;
    }
    let end = i + 1;
    while (
      end < lines.length &&
      lines[end]!.text.trim() !== "" &&
      !startsConstruct(lines[end]!.text)
    )
      end++;
    nodes.push({ type: "text", content: joined(i, end), source: { text: spanOf(i, end) } });
    i = end;
  }
  return nodes;
}

/** One node as the writer puts it down. */
export function writeOrgNode(node: OrgNode): string {
  const stars = "*".repeat(node.level ?? 1);
  switch (node.type) {
    case "heading":
      return `${stars} ${node.content}`;
    case "todo":
      return `${stars} ${node.todoState ?? "TODO"} ${node.priority ? `[#${node.priority}] ` : ""}${node.content}`;
    case "code-block": {
      const lang = node.language && node.language !== "plaintext" ? " " + node.language : "";
      return `#+BEGIN_SRC${lang}\n${node.content}\n#+END_SRC`;
    }
    case "quote":
      return `#+BEGIN_QUOTE\n${node.content}\n#+END_QUOTE`;
    case "property":
      return `:PROPERTIES:\n${node.content}\n:END:`;
    default:
      return node.content;
  }
}

/**
 * Writes blocks back as a whole document, joined by one blank line. Lossy by design: dropped
 * keyword lines and other blocks are not written.
 */
export function writeOrgDocument(nodes: readonly OrgNode[]): string {
  return nodes.map(writeOrgNode).join("\n\n");
}
