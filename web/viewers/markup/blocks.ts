// Block markup shared by the HTML-producing readers (reStructuredText, AsciiDoc).
import { escapeHtml } from "./html";

export type NoteColour = "blue" | "green" | "yellow" | "red" | "orange";

const NOTE_COLOURS: Record<NoteColour, string> = {
  blue: "59, 130, 246",
  green: "34, 197, 94",
  yellow: "234, 179, 8",
  red: "239, 68, 68",
  orange: "249, 115, 22",
};

export const HEADING_SIZES = ["text-3xl", "text-2xl", "text-xl", "text-lg", "text-base"];

/** A heading of level 1 to 5 whose text is already HTML. */
export function headingHtml(level: number, html: string): string {
  const size = HEADING_SIZES[level - 1] ?? "text-base";
  return `<h${level} class="${size} mb-3 mt-6 font-bold">${html}</h${level}>`;
}

/** A labelled box ("NOTE:") in its colour, holding HTML. */
export function noteHtml(label: string, colour: NoteColour, html: string): string {
  const rgb = NOTE_COLOURS[colour];
  return (
    `<div class="markup-note my-3 rounded border-l-4 px-4 py-2" data-colour="${colour}" ` +
    `style="border-color: rgb(${rgb}); background: rgba(${rgb}, 0.1)">` +
    `<strong style="color: rgb(${rgb})">${escapeHtml(label)}:</strong> ${html}</div>`
  );
}

/** Code as written, with a language label when one is given. */
export function codeBoxHtml(code: string, language: string): string {
  const label = language
    ? `<div class="code-label px-3 pt-2 text-xs text-[var(--theme-text-muted)]">${escapeHtml(language)}</div>`
    : "";
  return (
    `<div class="code-box my-3 rounded bg-[var(--theme-bg-secondary)]">${label}` +
    `<pre class="overflow-auto p-3"><code>${escapeHtml(code)}</code></pre></div>`
  );
}

/** A table of cells already turned into HTML; the first `headRows` rows are heading rows. */
export function tableHtml(rows: readonly (readonly string[])[], headRows: number): string {
  const cell = (tag: string, html: string) =>
    `<${tag} class="border border-[var(--theme-border-primary)] px-3 py-1">${html}</${tag}>`;
  const row = (cells: readonly string[], tag: string) =>
    `<tr>${cells.map((c) => cell(tag, c)).join("")}</tr>`;
  const head = rows.slice(0, headRows).map((r) => row(r, "th"));
  const body = rows.slice(headRows).map((r) => row(r, "td"));
  return (
    `<table class="my-3 border-collapse">` +
    (head.length ? `<thead>${head.join("")}</thead>` : "") +
    `<tbody>${body.join("")}</tbody></table>`
  );
}
