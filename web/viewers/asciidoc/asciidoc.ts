// AsciiDoc to HTML over a fixed set of constructs. Code blocks are set aside first and put back
// last, so no later rule touches them; every line is consumed by exactly one rule.
import { codeBoxHtml, headingHtml, noteHtml, tableHtml, type NoteColour } from "../markup/blocks";
import { escapeHtml, Fragments, isLoneToken, linkHtml } from "../markup/html";

const SOURCE_ATTRIBUTE = /^\[source(?:,\s*([\w+#.-]+)\s*)?\]$/;
const ATTRIBUTE_LINE = /^:[A-Za-z_-]+:/;
const REVISION_LINE = /^v[\d.]+,?\s*[\d-]*\s*$/;
const QUOTE_ATTRIBUTE = /^\[quote(?:,[^\]]*)?\]$/;
const HEADING = /^(={1,4}) (.*)$/;
const NOTE = /^(NOTE|TIP|WARNING|IMPORTANT|CAUTION):\s+(.*)$/;
const NOTE_COLOURS: Record<string, NoteColour> = {
  NOTE: "blue",
  TIP: "green",
  WARNING: "yellow",
  IMPORTANT: "red",
  CAUTION: "orange",
};

/**
 * AsciiDoc inline markup: code and links (their text literal), then bold and italic; the rest
 * escaped. Tokens of `fragments` stand for the markup until the whole document is restored.
 */
function inline(text: string, fragments: Fragments): string {
  const s = text
    .replace(/`([^`\n]+)`/g, (_, code: string) => fragments.put(`<code>${escapeHtml(code)}</code>`))
    .replace(/link:([^\s[\]]+)\[([^\]\n]*)\]/g, (_, target: string, label: string) =>
      fragments.put(linkHtml(target, escapeHtml(label || target))),
    )
    .replace(/\*([^*\n]+)\*/g, (_, inner: string) =>
      fragments.put(`<strong>${escapeHtml(inner)}</strong>`),
    )
    .replace(/(?<![\p{L}\p{N}_])_([^_\n]+)_(?![\p{L}\p{N}_])/gu, (_, inner: string) =>
      fragments.put(`<em>${escapeHtml(inner)}</em>`),
    );
  return escapeHtml(s);
}

/** Sets the code blocks aside: each becomes one line holding its token. */
function setCodeAside(lines: readonly string[], fragments: Fragments): string[] {
  const out: string[] = [];
  const closing = (from: number) => {
    for (let j = from; j < lines.length; j++) if (lines[j]!.trimEnd() === "----") return j;
    return -1;
  };
  let i = 0;
  while (i < lines.length) {
    const line = lines[i]!;
    const source = SOURCE_ATTRIBUTE.exec(line.trim());
    if (source && lines[i + 1]?.trimEnd() === "----") {
      const end = closing(i + 2);
      if (end !== -1) {
        out.push(fragments.put(codeBoxHtml(lines.slice(i + 2, end).join("\n"), source[1] ?? "")));
        i = end + 1;
        continue;
      }
    } else if (line.trimEnd() === "----") {
      const end = closing(i + 1);
      if (end !== -1) {
        out.push(fragments.put(codeBoxHtml(lines.slice(i + 1, end).join("\n"), "")));
        i = end + 1;
        continue;
      }
    }
    out.push(line);
    i++;
  }
  return out;
}

/** The document title keeps its line; the author line after it, and a revision line, go. */
function dropAuthorLines(lines: string[]): void {
  for (let k = 0; k + 1 < lines.length; k++) {
    const next = lines[k + 1]!;
    if (!lines[k]!.startsWith("= ") || next === "" || next.startsWith("=") || isLoneToken(next))
      continue;
    lines.splice(k + 1, REVISION_LINE.test(lines[k + 2] ?? "") ? 2 : 1);
    return;
  }
}

/** The cells of a "|===" table body as rows, or null when it has no cells or no columns. */
function tableRows(body: readonly string[]): string[][] | null {
  const filled = body.filter((l) => l.trim() !== "");
  const segments = (line: string) => {
    const parts = line.split("|").slice(1);
    if (line.trimEnd().endsWith("|")) parts.pop();
    return parts.map((p) => p.trim());
  };
  const cells = filled.flatMap(segments);
  const columns = filled.length ? segments(filled[0]!).filter((c) => c !== "").length : 0;
  if (cells.length === 0 || columns === 0) return null;
  const rows: string[][] = [];
  for (let k = 0; k < cells.length; k += columns) rows.push(cells.slice(k, k + columns));
  return rows;
}

/** Converts an AsciiDoc document to one HTML text. */
export function renderAsciiDocHtml(text: string): string {
  const fragments = new Fragments();
  const lines = setCodeAside(
    Fragments.clean(text).replace(/\r\n?/g, "\n").split("\n"),
    fragments,
  ).map((l) => (ATTRIBUTE_LINE.test(l) ? "" : l));
  dropAuthorLines(lines);

  const out: string[] = [];
  let paragraph: string[] = [];
  let list: { tag: "ul" | "ol"; items: string[] } | null = null;
  const flush = () => {
    if (paragraph.length > 0) {
      const body = paragraph.join("\n").trim();
      if (body !== "") out.push(`<p class="my-2">${inline(body, fragments)}</p>`);
      paragraph = [];
    }
    if (list) {
      const cls = list.tag === "ol" ? "list-decimal" : "list-disc";
      out.push(`<${list.tag} class="${cls} my-2 ml-6">${list.items.join("")}</${list.tag}>`);
      list = null;
    }
  };
  const closingLine = (from: number, mark: string) => {
    for (let j = from; j < lines.length; j++) if (lines[j]!.trim() === mark) return j;
    return -1;
  };

  let i = 0;
  while (i < lines.length) {
    const line = lines[i]!;
    const t = line.trim();
    if (t === "") {
      flush();
      i++;
      continue;
    }
    if (t === "|===") {
      const end = closingLine(i + 1, "|===");
      const rows = end === -1 ? null : tableRows(lines.slice(i + 1, end));
      if (rows) {
        flush();
        out.push(
          tableHtml(
            rows.map((r) => r.map((c) => inline(c, fragments))),
            1,
          ),
        );
        i = end + 1;
        continue;
      }
    }
    if (QUOTE_ATTRIBUTE.test(t) && lines[i + 1]?.trim() === "____") {
      const end = closingLine(i + 2, "____");
      if (end !== -1) {
        flush();
        const quote = lines
          .slice(i + 2, end)
          .join("\n")
          .trim();
        out.push(
          `<blockquote class="my-3 border-l-4 border-[var(--theme-border-primary)] pl-4 italic">${inline(quote, fragments)}</blockquote>`,
        );
        i = end + 1;
        continue;
      }
    }
    const heading = HEADING.exec(line);
    const note = heading ? null : NOTE.exec(line);
    const item = heading || note ? null : /^([*.]) (.*)$/.exec(line);
    if (heading) {
      flush();
      out.push(headingHtml(heading[1]!.length, inline(heading[2]!.trim(), fragments)));
    } else if (note) {
      flush();
      out.push(noteHtml(note[1]!, NOTE_COLOURS[note[1]!]!, inline(note[2]!, fragments)));
    } else if (item) {
      const tag = item[1] === "*" ? "ul" : "ol";
      if (paragraph.length > 0 || (list && list.tag !== tag)) flush();
      list ??= { tag, items: [] };
      list.items.push(`<li>${inline(item[2]!, fragments)}</li>`);
    } else if (isLoneToken(line)) {
      flush();
      out.push(line.trim());
    } else {
      if (list) flush();
      paragraph.push(line);
    }
    i++;
  }
  flush();
  return fragments.restore(out.join("\n"));
}
