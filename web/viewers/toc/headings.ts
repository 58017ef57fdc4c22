import GithubSlugger from "github-slugger";
import { nameToEmoji } from "gemoji";

export interface TocEntry {
  /** The id the rendered document gives the heading. */
  id: string;
  text: string;
  level: number;
}

const FENCES = [/```[\s\S]*?```/g, /~~~[\s\S]*?~~~/g];
const HEADING = /^(#{1,6})\s+(.+)$/gm;
const ID_MARKER = /\{#([^\r\n\\{]*?)\}/;
const ID_MARKERS = new RegExp(ID_MARKER.source, "g");
// The optional closing "#" run of an ATX heading, which the renderer drops.
const CLOSING_HASHES = /(?:^|\s+)#+\s*$/;
// The emoji plugin's own shortcode pattern.
const SHORTCODE = /:(\+1|[-\w]+):/g;

/** The heading's text as listed: inline emphasis, code and links reduced to their text. */
export function headingText(raw: string): string {
  return raw
    .replace(/\*\*(.+?)\*\*/g, "$1")
    .replace(/\*(.+?)\*/g, "$1")
    .replace(/`(.+?)`/g, "$1")
    .replace(/\[(.+?)\]\((.+?)\)/g, "$1")
    .replace(ID_MARKERS, "")
    .trim();
}

/** Shortcodes become their emoji, as in the rendered document, so the slugs match. */
export function replaceShortcodes(text: string): string {
  return text.replace(SHORTCODE, (whole, name: string) =>
    Object.hasOwn(nameToEmoji, name) ? nameToEmoji[name]! : whole,
  );
}

/**
 * The outline of a Markdown text. Slugs are numbered over every heading in order (a fresh
 * numbering per call), and only then are headings deeper than `maxLevel` left out.
 */
export function extractTocEntries(content: string, maxLevel: number): TocEntry[] {
  let text = content;
  for (const fence of FENCES) text = text.replace(fence, "");
  const slugger = new GithubSlugger();
  const all: TocEntry[] = [];
  for (const m of text.matchAll(HEADING)) {
    const level = m[1]!.length;
    const raw = m[2]!.replace(CLOSING_HASHES, "");
    const explicit = ID_MARKER.exec(raw)?.[1];
    const shown = headingText(raw);
    const id = explicit ? explicit : slugger.slug(replaceShortcodes(shown));
    all.push({ id, text: shown, level });
  }
  return all.filter((e) => e.level <= maxLevel);
}
