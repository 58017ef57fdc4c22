import { slug } from "github-slugger";
import { nameToEmoji } from "gemoji";

export interface TocEntry {
  /** The id the rendered document gives the heading. */
  id: string;
  text: string;
  level: number;
}

// Fenced regions are cut wherever the runs stand, backticks first, then tildes in what is left.
const FENCES = ["```", "~~~"];
const HEADING = /^(#{1,6})\s+(.+)$/gm;
const ID_MARKER = /\{#([^\r\n\\{]*?)\}/;
const ID_MARKERS = new RegExp(ID_MARKER.source, "g");
// The optional closing "#" run of an ATX heading, which the renderer drops.
const CLOSING_HASHES = /(?:^|\s+)#+\s*$/;
const MARKS = /[*`[{]/;
// Text the slugger keeps as it is once lower-cased: nothing to strip, spaces become hyphens.
const PLAIN_SLUG = /^[ \w-]*$/;
// The emoji plugin's own shortcode pattern.
const SHORTCODE = /:(\+1|[-\w]+):/g;

/** The heading's text as listed: inline emphasis, code and links reduced to their text. */
export function headingText(raw: string, trim = true): string {
  // Most headings hold none of the marks the replacements look for.
  const text = !MARKS.test(raw)
    ? raw
    : raw
        .replace(/\*\*(.+?)\*\*/g, "$1")
        .replace(/\*(.+?)\*/g, "$1")
        .replace(/`(.+?)`/g, "$1")
        .replace(/\[(.+?)\]\((.+?)\)/g, "$1")
        .replace(ID_MARKERS, "");
  return trim ? text.trim() : text;
}

/** Shortcodes become their emoji, as in the rendered document, so the slugs match. */
export function replaceShortcodes(text: string): string {
  return text.replace(SHORTCODE, (whole, name: string) =>
    Object.hasOwn(nameToEmoji, name) ? nameToEmoji[name]! : whole,
  );
}

/** The text without every region from one run of `fence` to the next. */
function withoutFenced(text: string, fence: string): string {
  const kept: string[] = [];
  let from = 0;
  for (;;) {
    const open = text.indexOf(fence, from);
    if (open < 0) break;
    const close = text.indexOf(fence, open + fence.length);
    if (close < 0) break;
    kept.push(text.slice(from, open));
    from = close + fence.length;
  }
  if (from === 0) return text;
  kept.push(text.slice(from));
  return kept.join("");
}

// A line that begins with "<!--" (after at most three blanks) opens an HTML comment block, which
// runs to the end of the line holding the next "-->", or to the end of the text.
const COMMENT_BLOCK = /^ {0,3}<!--/gm;
const COMMENT_CLOSE = "-->";
// A comment within a line: the renderer drops it and keeps the blanks around it.
const INLINE_COMMENT = /<!--[\s\S]*?-->/g;

/** The text without its HTML comment blocks, whose headings the renderer does not show. */
function withoutCommentBlocks(text: string): string {
  if (!text.includes("<!--")) return text;
  const kept: string[] = [];
  let from = 0;
  const block = new RegExp(COMMENT_BLOCK.source, COMMENT_BLOCK.flags);
  for (;;) {
    block.lastIndex = from;
    const open = block.exec(text);
    if (!open) break;
    kept.push(text.slice(from, open.index));
    const close = text.indexOf(COMMENT_CLOSE, open.index + open[0].length);
    if (close < 0) {
      from = text.length;
      break;
    }
    const lineEnd = text.indexOf("\n", close);
    from = lineEnd < 0 ? text.length : lineEnd;
  }
  kept.push(text.slice(from));
  return kept.join("");
}

function slugOf(text: string): string {
  return PLAIN_SLUG.test(text) ? text.toLowerCase().replaceAll(" ", "-") : slug(text);
}

/** What a heading's own text gives, the same wherever it stands. */
interface HeadingForm {
  text: string;
  /** The explicit id, or the slug before repeats are numbered. */
  id: string;
  explicit: boolean;
}

function headingForm(raw: string): HeadingForm {
  const explicit = ID_MARKER.exec(raw)?.[1];
  // The rendered heading loses its comments but keeps the blanks beside them, and so does its slug.
  const uncommented = raw.includes("<!--") ? raw.trim().replace(INLINE_COMMENT, "") : null;
  const text = headingText(uncommented ?? raw);
  if (explicit) return { text, id: explicit, explicit: true };
  const slugged = uncommented === null ? text : headingText(uncommented, false);
  return { text, id: slugOf(replaceShortcodes(slugged)), explicit: false };
}

/** The outline of a text worked out a slice at a time (see `tocExtraction`). */
export interface TocExtraction {
  /**
   * Works until `performance.now()` passes `until` (at least one step), and gives the entries
   * once they are complete, else null.
   */
  step(until: number): TocEntry[] | null;
}

/** Headings read between two looks at the clock. */
const HEADINGS_PER_LOOK = 256;

/**
 * The outline of a Markdown text, in slices: first the text without its fenced regions and its
 * HTML comment blocks, then the headings in order. Slugs are numbered over every heading in order (a fresh numbering per
 * extraction), as the renderer's slugger numbers them, and only then are headings deeper than
 * `maxLevel` left out. A long document repeats its headings ("Changes", "Fixed"), so each
 * distinct heading text is read once. `occurrences` carries the numbering (slug to count) from
 * text read before, and is left as this text leaves it.
 */
export function tocExtraction(
  content: string,
  maxLevel: number,
  occurrences = new Map<string, number>(),
): TocExtraction {
  let text = content;
  let fence = 0;
  let commentsCut = false;
  const forms = new Map<string, HeadingForm>();
  const all: TocEntry[] = [];
  // One scan of the whole text, resumed where the last slice left it.
  const heading = new RegExp(HEADING.source, HEADING.flags);
  let done: TocEntry[] | null = null;
  return {
    step(until) {
      if (done) return done;
      while (fence < FENCES.length) {
        text = withoutFenced(text, FENCES[fence++]!);
        if (performance.now() >= until) return null;
      }
      if (!commentsCut) {
        commentsCut = true;
        text = withoutCommentBlocks(text);
      }
      for (;;) {
        for (let n = 0; n < HEADINGS_PER_LOOK; n++) {
          const m = heading.exec(text);
          if (!m) {
            done = all.filter((e) => e.level <= maxLevel);
            return done;
          }
          const level = m[1]!.length;
          const raw = m[2]!.replace(CLOSING_HASHES, "");
          let form = forms.get(raw);
          if (!form) forms.set(raw, (form = headingForm(raw)));
          all.push({
            id: form.explicit ? form.id : uniqueSlug(form.id, occurrences),
            text: form.text,
            level,
          });
        }
        if (performance.now() >= until) return null;
      }
    },
  };
}

/** The outline of a Markdown text at once (see `tocExtraction`). */
export function extractTocEntries(content: string, maxLevel: number): TocEntry[] {
  return tocExtraction(content, maxLevel).step(Infinity)!;
}

/** The slugger's numbering: a repeat gets the next free "-N" after its base slug. */
function uniqueSlug(base: string, occurrences: Map<string, number>): string {
  let result = base;
  while (occurrences.has(result)) {
    const n = occurrences.get(base)! + 1;
    occurrences.set(base, n);
    result = `${base}-${n}`;
  }
  occurrences.set(result, 0);
  return result;
}
