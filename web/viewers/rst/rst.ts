// reStructuredText to HTML, line by line over a fixed set of constructs. Every branch consumes at
// least one line, so no line can stall the conversion.
import { codeBoxHtml, headingHtml, noteHtml, tableHtml, type NoteColour } from "../markup/blocks";
import { escapeHtml, Fragments, linkHtml } from "../markup/html";

const ADORNMENT_CHARS = new Set("=-~^\"'+`#*");
const HEADING_LEVELS: Record<string, number> = { "=": 1, "-": 2, "~": 3, "^": 4, '"': 5, "+": 5 };
const ADMONITIONS: Record<string, NoteColour> = {
  note: "blue",
  tip: "green",
  warning: "yellow",
  danger: "red",
  important: "red",
  caution: "orange",
};
const DIRECTIVE = /^\.\.\s+([A-Za-z0-9_-]+)::\s*(.*)$/;
const LIST_ITEM = /^\s*(\*|-|#\.|\d+\.)\s+(.*)$/;
const GRID_BORDER = /^\+[-=+]*[-=][-=+]*\+$/;
const GRID_HEAD_BORDER = /^\+[=+]*=[=+]*\+$/;

export function isAdornment(line: string): boolean {
  const t = line.trim();
  return t.length >= 3 && [...t].every((c) => ADORNMENT_CHARS.has(c));
}

const isBlank = (line: string | undefined) => line === undefined || line.trim() === "";
const isIndented = (line: string | undefined, by = 1) =>
  line !== undefined && line.trim() !== "" && /^\s*/.exec(line)![0].length >= by;

/** reStructuredText inline markup: code, bold, italic, roles and links, text escaped. */
export function renderRstInline(text: string): string {
  const fragments = new Fragments();
  const accent = (inner: string, underline = false) =>
    fragments.put(
      `<span class="${underline ? "underline " : ""}text-[var(--theme-accent-text)]">${escapeHtml(inner)}</span>`,
    );
  // Code first: its text is literal ("``*args``" holds no emphasis). References next, so that an
  // address is taken as written: emphasis markers in it must not put markup into the href.
  let s = Fragments.clean(text)
    .replace(/``(.+?)``/g, (_, code: string) => fragments.put(`<code>${escapeHtml(code)}</code>`))
    .replace(/:(?:ref|doc):`([^`]+)`/g, (_, inner: string) => accent(inner))
    .replace(/`([^`]+)`_/g, (whole: string, inner: string) => {
      const m = /^([\s\S]*?)\s*<([^<>]+)>$/.exec(inner);
      if (!m) return accent(inner, true);
      // An address holding a code span is no address: it stays text.
      if (fragments.restore(m[2]!) !== m[2]) return whole;
      const label = m[1]!.trim() || m[2]!;
      return fragments.put(linkHtml(m[2]!, escapeHtml(label)));
    });
  s = s
    .replace(/\*\*(.+?)\*\*/g, (_, inner: string) =>
      fragments.put(`<strong>${escapeHtml(inner)}</strong>`),
    )
    .replace(/\*([^*]+?)\*/g, (_, inner: string) => fragments.put(`<em>${escapeHtml(inner)}</em>`));
  return fragments.restore(escapeHtml(s));
}

/** Converts a reStructuredText document to one HTML text. */
export function renderRstHtml(text: string): string {
  const lines = text.replace(/\r\n?/g, "\n").split("\n");
  const out: string[] = [];
  const n = lines.length;
  let i = 0;

  const startsOther = (line: string) => {
    const t = line.trim();
    return (
      t === "" ||
      isAdornment(line) ||
      line.trimStart().startsWith(".. ") ||
      LIST_ITEM.test(line) ||
      GRID_BORDER.test(t) ||
      t.startsWith("|")
    );
  };

  while (i < n) {
    const line = lines[i]!;
    const t = line.trim();
    const start = i;

    if (t === "") {
      i++;
    } else if (GRID_BORDER.test(t)) {
      // Before the title rule: a border line is made of adornment characters too.
      const rows: string[][] = [];
      let headRows = 0;
      while (i < n && (GRID_BORDER.test(lines[i]!.trim()) || lines[i]!.trim().startsWith("|"))) {
        const row = lines[i]!.trim();
        if (GRID_HEAD_BORDER.test(row)) headRows = rows.length;
        else if (row.startsWith("|")) {
          rows.push(
            row
              .slice(1, row.endsWith("|") && row.length > 1 ? -1 : undefined)
              .split("|")
              .map((c) => c.trim()),
          );
        }
        i++;
      }
      out.push(
        tableHtml(
          rows.map((r) => r.map(renderRstInline)),
          headRows,
        ),
      );
    } else if (
      isAdornment(line) &&
      i + 2 < n &&
      !isBlank(lines[i + 1]) &&
      isAdornment(lines[i + 2]!) &&
      lines[i + 2]!.trim()[0] === t[0]
    ) {
      out.push(headingHtml(1, renderRstInline(lines[i + 1]!.trim())));
      i += 3;
    } else if (
      !isAdornment(line) &&
      i + 1 < n &&
      isAdornment(lines[i + 1]!) &&
      lines[i + 1]!.trim().length >= t.length
    ) {
      out.push(headingHtml(HEADING_LEVELS[lines[i + 1]!.trim()[0]!] ?? 3, renderRstInline(t)));
      i += 2;
    } else if (DIRECTIVE.test(t)) {
      const [, rawName, argument] = DIRECTIVE.exec(t)!;
      const name = rawName!.toLowerCase();
      const arg = argument!.trim();
      i++;
      if (name === "code-block" || name === "code" || name === "sourcecode") {
        while (
          i < n &&
          (isBlank(lines[i]) || (isIndented(lines[i]) && lines[i]!.trim().startsWith(":")))
        )
          i++;
        const code: string[] = [];
        while (i < n && (isBlank(lines[i]) || isIndented(lines[i], 3))) {
          code.push(isBlank(lines[i]) ? "" : lines[i]!.slice(3));
          i++;
        }
        while (code.length > 0 && code[code.length - 1] === "") code.pop();
        out.push(codeBoxHtml(code.join("\n"), arg));
      } else if (Object.hasOwn(ADMONITIONS, name)) {
        const parts = arg === "" ? [] : [arg];
        while (i < n) {
          if (!isIndented(lines[i]) && !(isBlank(lines[i]) && lookAheadIndented(lines, i))) break;
          if (!isBlank(lines[i])) parts.push(lines[i]!.trim());
          i++;
        }
        out.push(
          noteHtml(name.toUpperCase(), ADMONITIONS[name]!, renderRstInline(parts.join(" "))),
        );
      } else if (name === "image" || name === "figure") {
        while (i < n && isIndented(lines[i]) && lines[i]!.trim().startsWith(":")) i++;
        out.push(`<p class="text-[var(--theme-text-muted)]">${escapeHtml(`[Image: ${arg}]`)}</p>`);
      } else {
        while (i < n && (isBlank(lines[i]) || isIndented(lines[i]))) i++;
      }
    } else if (t === "..") {
      i++;
      while (i < n && isIndented(lines[i])) i++;
    } else if (LIST_ITEM.test(line)) {
      const first = LIST_ITEM.exec(line)![1]!;
      const numbered = first !== "*" && first !== "-";
      const items: string[] = [];
      while (i < n) {
        const m = LIST_ITEM.exec(lines[i]!);
        if (m) items.push(m[2]!.trim());
        else if (isIndented(lines[i], 2) && items.length > 0)
          items[items.length - 1] += " " + lines[i]!.trim();
        else break;
        i++;
      }
      const tag = numbered ? "ol" : "ul";
      out.push(
        `<${tag} class="${numbered ? "list-decimal" : "list-disc"} ml-6 my-2">${items
          .map((item) => `<li>${renderRstInline(item)}</li>`)
          .join("")}</${tag}>`,
      );
    } else if (!startsOther(line)) {
      const para: string[] = [t];
      i++;
      while (i < n && !startsOther(lines[i]!)) para.push(lines[i++]!.trim());
      out.push(`<p class="my-2">${renderRstInline(para.join(" "))}</p>`);
    }
    // A lone adornment line, a ".. " line that is no directive, a "|" line outside a table.
    if (i === start) i++;
  }
  return out.join("\n");
}

/** Blank lines belong to a note only when an indented line follows them. */
function lookAheadIndented(lines: readonly string[], from: number): boolean {
  let j = from;
  while (j < lines.length && isBlank(lines[j])) j++;
  return isIndented(lines[j]);
}
