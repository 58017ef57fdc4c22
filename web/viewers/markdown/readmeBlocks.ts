// Readme-style "[block:TYPE] JSON [/block]" sections become Markdown or HTML.

type Json = unknown;
type Obj = Record<string, Json>;

const BLOCK = /\[block:([A-Za-z0-9_-]+)\]([\s\S]*?)\[\/block\]/g;

export function escapeHtml(text: string): string {
  return text
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");
}

const isObj = (v: Json): v is Obj => typeof v === "object" && v !== null && !Array.isArray(v);

/** Members meant as text; other JSON values are written as JSON text. */
function text(v: Json): string {
  if (v === undefined || v === null) return "";
  if (typeof v === "string") return v;
  if (typeof v === "number" || typeof v === "boolean") return String(v);
  return JSON.stringify(v);
}

function count(v: Json): number {
  const n = Math.floor(Number(v));
  return Number.isFinite(n) && n > 0 ? n : 0;
}

function parameters(block: Obj): string {
  const m: Obj = isObj(block.data) ? { ...block, ...block.data } : block;
  const cols = count(m.cols);
  const rows = count(m.rows);
  if (cols === 0 || rows === 0) return "";
  const cell = (key: string) => text(m[key]).replace(/\|/g, "\\|").replace(/\n/g, "<br/>");
  const row = (cells: string[]) => "| " + cells.join(" | ") + " |";
  const range = (n: number) => Array.from({ length: n }, (_, i) => i);
  const lines = [row(range(cols).map((c) => cell(`h-${c}`))), row(range(cols).map(() => "---"))];
  for (const r of range(rows)) lines.push(row(range(cols).map((c) => cell(`${r}-${c}`))));
  return lines.join("\n");
}

function code(block: Obj): string {
  const codes = Array.isArray(block.codes) ? block.codes : [];
  return codes
    .map((entry) => {
      const e = isObj(entry) ? entry : {};
      const name = text(e.name);
      const title = name ? ` title="${escapeHtml(name)}"` : "";
      return "```" + text(e.language) + title + "\n" + text(e.code) + "\n```";
    })
    .join("\n\n");
}

function image(block: Obj): string {
  const images = Array.isArray(block.images) ? block.images : [];
  const out: string[] = [];
  for (const entry of images) {
    const e = isObj(entry) ? entry : {};
    const src = text(Array.isArray(e.image) ? e.image[0] : e.image);
    if (!src) continue;
    const caption = text(e.caption);
    let figure = `<figure class="rdme-image"><img src="${escapeHtml(src)}" alt="${escapeHtml(caption)}">`;
    if (caption)
      figure += `<figcaption class="rdme-image-caption">${escapeHtml(caption)}</figcaption>`;
    out.push(figure + "</figure>");
  }
  return out.join("\n\n");
}

const calloutKinds: Record<string, string> = {
  info: "info",
  note: "info",
  warning: "warning",
  warn: "warning",
  danger: "danger",
  error: "danger",
  success: "success",
  ok: "success",
  tip: "success",
};

function callout(block: Obj): string {
  const kind = calloutKinds[text(block.type).toLowerCase()] ?? "info";
  const title = text(block.title);
  return (
    `<div class="rdme-callout rdme-callout--${kind}">` +
    (title ? `<div class="rdme-callout-title">${escapeHtml(title)}</div>` : "") +
    // The body is left as written so that it is read as Markdown between the blank lines.
    `<div class="rdme-callout-body">\n\n${text(block.body)}\n\n</div></div>`
  );
}

function convert(type: string, parsed: Json): string {
  const block = isObj(parsed) ? parsed : {};
  switch (type) {
    case "parameters":
      return parameters(block);
    case "code":
      return code(block);
    case "image":
      return image(block);
    case "html": {
      const html = text(block.html);
      return html ? `<div class="rdme-html">${html}</div>` : "";
    }
    case "callout":
      return callout(block);
    case "api-header":
      return "## " + text(block.title);
    default:
      return "```json\n" + JSON.stringify(parsed, null, 2) + "\n```";
  }
}

/** Replaces every readme block whose JSON parses; the others stay as written. */
export function convertReadmeBlocks(markdown: string): string {
  return markdown.replace(BLOCK, (whole, type: string, json: string) => {
    let parsed: Json;
    try {
      parsed = JSON.parse(json.trim());
    } catch {
      return whole;
    }
    return "\n\n" + convert(type, parsed) + "\n\n";
  });
}
