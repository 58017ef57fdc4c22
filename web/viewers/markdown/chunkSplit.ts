// Splits a large Markdown text into pieces that parse on their own exactly as they parse inside
// the whole text: only before an ATX heading that follows a blank line, never inside a fence,
// a display-math block or a multi-line HTML block, and not while raw HTML tags are open (the
// HTML step would nest what follows inside them) unless they have stayed open for some 32 KB:
// a tag never closed would otherwise make the rest of the document one piece, rendered and
// drawn in one go. Lines that may define something other pieces use (link references,
// footnotes, abbreviations) are reported as snippets to read first.

export interface MarkdownSplit {
  /** The pieces in order; joined they are the text again. */
  chunks: string[];
  /** Per piece, the blocks that may hold definitions, each a text that parses on its own. */
  definitionSnippets: string[][];
}

const HEADING = /^#{1,6}(?:[ \t]|$)/;
const FENCE = /^ {0,3}(`{3,}|~{3,})(.*)$/;
const MATH = /^ {0,3}(\${2,})(.*)$/;
const HTML_BLOCK: [RegExp, RegExp][] = [
  [/^ {0,3}<(?:script|pre|style|textarea)(?:[\s>]|$)/i, /<\/(?:script|pre|style|textarea)>/i],
  [/^ {0,3}<!--/, /-->/],
  [/^ {0,3}<\?/, /\?>/],
  [/^ {0,3}<![A-Za-z]/, />/],
  [/^ {0,3}<!\[CDATA\[/, /\]\]>/],
];
const DEFINITION_START = /^[ \t]{0,3}(?:(?:>|[-*+]|\d{1,9}[.)])[ \t]*)*(?:\[|\*\[)/;
const CODE_SPAN = /(`+)[^`]*?\1/g;
const TAG = /<(\/?)([A-Za-z][A-Za-z0-9-]*)(?=[\s/>])[^>]*?(\/?)>/g;
const VOID = new Set(
  "area base br col embed hr img input link meta param source track wbr keygen".split(" "),
);

/** A line of the text, by its bounds; its text is cut out only when a pattern must read it. */
class Line {
  start = 0;
  end = 0;
  private cut: string | null = null;
  constructor(private readonly source: string) {}
  at(start: number, end: number): void {
    this.start = start;
    this.end = end;
    this.cut = null;
  }
  get text(): string {
    return (this.cut ??= this.source.slice(this.start, this.end));
  }
  /** The first character after up to three leading spaces: what a block's opening starts with. */
  openingChar(): number {
    let i = this.start;
    while (i < this.start + 3 && this.source.charCodeAt(i) === 0x20) i++;
    return i < this.end ? this.source.charCodeAt(i) : -1;
  }
  /** Whether the line holds nothing but whitespace, as `trim` sees it. */
  isBlank(): boolean {
    let i = this.start;
    while (i < this.end && (this.source.charCodeAt(i) === 0x20 || this.source.charCodeAt(i) === 9))
      i++;
    if (i === this.end) return true;
    const c = this.source.charCodeAt(i);
    // Printable ASCII is never whitespace: most lines are told here.
    if (c > 0x20 && c < 0x7f) return false;
    return this.text.trim() === "";
  }
}

type Region = { close: (line: Line) => boolean };

const BACKTICK = 0x60;
const TILDE = 0x7e;
const DOLLAR = 0x24;
const LESS_THAN = 0x3c;
const HASH = 0x23;

function fenceRegion(marker: string): Region {
  const closer = new RegExp(`^ {0,3}${marker[0] === "`" ? "`" : "~"}{${marker.length},}[ \\t]*$`);
  const char = marker.charCodeAt(0);
  return { close: (line) => line.openingChar() === char && closer.test(line.text) };
}

function mathRegion(marker: string): Region {
  const closer = new RegExp(`^ {0,3}\\\${${marker.length},}[ \\t]*$`);
  return { close: (line) => line.openingChar() === DOLLAR && closer.test(line.text) };
}

/** The region a line opens, if it opens one that runs past blank lines. */
function opens(line: Line): Region | null {
  const first = line.openingChar();
  if (first === BACKTICK || first === TILDE) {
    const fence = FENCE.exec(line.text);
    if (fence && !(fence[1]![0] === "`" && fence[2]!.includes("`"))) return fenceRegion(fence[1]!);
    return null;
  }
  if (first === DOLLAR) {
    const math = MATH.exec(line.text);
    if (math && !math[2]!.includes("$")) return mathRegion(math[1]!);
    return null;
  }
  if (first !== LESS_THAN) return null;
  const text = line.text;
  for (const [start, end] of HTML_BLOCK) {
    if (start.test(text)) {
      const m = start.exec(text)!;
      if (end.test(text.slice(m[0].length))) return null;
      return { close: (l) => end.test(l.text) };
    }
  }
  return null;
}

/**
 * Whether a block whose lines may start a definition really may define something: every
 * definition has its label's "]" right before its ":", unless the abbreviation step sees them
 * through an escape or a character reference.
 */
const MAY_DEFINE = /\]:|[&\\]/;

/** Where the next `char` at or after `from` stands (the text's length when none), found once. */
function nextOf(text: string, char: string): (from: number) => number {
  let found = -1;
  return (from) => {
    if (found < from && found !== text.length) {
      found = text.indexOf(char, from);
      if (found === -1) found = text.length;
    }
    return found < from ? text.length : found;
  };
}

/**
 * Open raw HTML tags hold a cut until the piece is this long (a quarter of it for the first; or
 * its size, if larger); past that the piece ends anyway, its tags closed at its end.
 */
const OPEN_TAGS_HOLD = 32 * 1024;

/** Open raw HTML tags, by name, after one line of text; a closing tag never opened counts for nothing. */
function countTags(line: string, open: Map<string, number>): void {
  if (!line.includes("<")) return;
  const text = line.replace(CODE_SPAN, "");
  TAG.lastIndex = 0;
  for (let m = TAG.exec(text); m; m = TAG.exec(text)) {
    const name = m[2]!.toLowerCase();
    if (VOID.has(name) || m[3] === "/") continue;
    const n = (open.get(name) ?? 0) + (m[1] ? -1 : 1);
    if (n <= 0) open.delete(name);
    else open.set(name, n);
  }
}

/** Lines read between two looks at the clock. */
const LINES_PER_LOOK = 4096;

/** A split made in slices (see `splitMarkdownInSteps`). */
export interface SplitInSteps {
  /**
   * Reads lines until `performance.now()` passes `until` (at least a few thousand), and gives
   * the split once the text is read, else null.
   */
  step(until: number): MarkdownSplit | null;
}

/**
 * Cuts the text into pieces of about `size` characters (the first about `firstSize`, so the
 * first screen comes quickly). A text with no safe place to cut stays one piece.
 */
export function splitMarkdown(text: string, firstSize: number, size: number): MarkdownSplit {
  return splitMarkdownInSteps(text, firstSize, size).step(Infinity)!;
}

/** `splitMarkdown` a slice at a time, so a long text is read between other tasks. */
export function splitMarkdownInSteps(text: string, firstSize: number, size: number): SplitInSteps {
  const chunks: string[] = [];
  const definitionSnippets: string[][] = [];
  let snippets: string[] = [];
  let chunkStart = 0;
  let region: Region | null = null;
  const openTags = new Map<string, number>();
  let previousBlank = true;
  // Where the block holding the current line began, and whether it may define something.
  let blockStart = 0;
  let blockDefines = false;

  const endBlock = (at: number) => {
    if (blockDefines) {
      const block = text.slice(blockStart, at);
      if (MAY_DEFINE.test(block)) snippets.push(block);
    }
    blockDefines = false;
  };

  // The first piece, made while the reader waits for the first screen, is held less long.
  const holdOpen = () => (chunks.length === 0 ? OPEN_TAGS_HOLD / 4 : OPEN_TAGS_HOLD);
  const line = new Line(text);
  const nextBracket = nextOf(text, "[");
  const nextTag = nextOf(text, "<");
  let pos = 0;
  let done: MarkdownSplit | null = null;

  const step = (until: number): MarkdownSplit | null => {
    if (done) return done;
    let lines = 0;
    while (pos < text.length) {
      if (++lines === LINES_PER_LOOK) {
        if (performance.now() >= until) return null;
        lines = 0;
      }
      const nl = text.indexOf("\n", pos);
      const end = nl === -1 ? text.length : nl + 1;
      let lineEnd = nl === -1 ? text.length : nl;
      if (lineEnd > pos && text.charCodeAt(lineEnd - 1) === 0x0d) lineEnd--;
      line.at(pos, lineEnd);

      if (region) {
        if (region.close(line)) {
          region = null;
          blockStart = end;
        }
        previousBlank = false;
        pos = end;
        continue;
      }

      const blank = line.isBlank();
      const target = chunks.length === 0 ? firstSize : size;
      if (
        !blank &&
        previousBlank &&
        pos - chunkStart >= (openTags.size === 0 ? target : Math.max(target, holdOpen())) &&
        text.charCodeAt(pos) === HASH &&
        HEADING.test(line.text)
      ) {
        endBlock(pos);
        chunks.push(text.slice(chunkStart, pos));
        definitionSnippets.push(snippets);
        snippets = [];
        // The piece's own tags end with it.
        openTags.clear();
        chunkStart = pos;
        blockStart = pos;
      }

      if (blank) {
        endBlock(pos);
        blockStart = end;
      } else {
        const opened = opens(line);
        if (opened) {
          endBlock(pos);
          region = opened;
        } else {
          if (!blockDefines && nextBracket(pos) < lineEnd && DEFINITION_START.test(line.text)) {
            blockDefines = true;
          }
          if (nextTag(pos) < lineEnd) countTags(line.text, openTags);
        }
      }
      previousBlank = blank;
      pos = end;
    }
    if (!region) endBlock(text.length);
    chunks.push(text.slice(chunkStart));
    definitionSnippets.push(snippets);
    done = { chunks, definitionSnippets };
    return done;
  };
  return { step };
}
