// Parsing a large JSON document without holding the page: the text is walked down to pieces of
// at most `sliceChars` characters, each piece is read by the web view's own JSON reader, and the
// page draws and answers between them. The value is the one a single JSON.parse gives, member
// order and repeated keys included; a text it does not read is handed to JSON.parse once more,
// so an error carries that reader's own message.
import { yieldToPage } from "@/framework/yieldToPage";
import { exactIntegerSteps, mayHoldBigIntegers, withExactIntegers } from "./exactIntegers";

export const SLICE_CHARS = 1 << 19;
/** How long one go of reading may hold the page. */
export const BUDGET_MS = 40;
/**
 * A container's slices are read without walking their members while the text between its first
 * two members (with the end of one and the start of the next) cuts the text there too; after
 * this many misses, member by member.
 */
const MAX_FAILED_LEAPS = 2;
/** Containers nested deeper than this, each larger than a slice, are read at once. */
const MAX_DEPTH = 64;

const OPEN_OBJECT = 0x7b;
const CLOSE_OBJECT = 0x7d;
const OPEN_ARRAY = 0x5b;
const CLOSE_ARRAY = 0x5d;
const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COMMA = 0x2c;
const COLON = 0x3a;

class Unreadable extends Error {}

/** JSON.parse of `json`, its integers beyond 2^53 exact (a piece's text is small enough for one go). */
const readExact = (json: string): unknown => withExactIntegers(json, JSON.parse(json));

function isSpace(c: number): boolean {
  return c === 0x20 || c === 0x0a || c === 0x0d || c === 0x09;
}

/** The members a slice of members read into, added the way JSON.parse adds them. */
function assign(target: Record<string, unknown>, key: string, value: unknown) {
  // A key "__proto__" is a member like any other, not the prototype.
  if (key === "__proto__") {
    Object.defineProperty(target, key, {
      value,
      writable: true,
      enumerable: true,
      configurable: true,
    });
  } else {
    target[key] = value;
  }
}

class SliceReader {
  /** The outermost container, filled in as its slices are read. */
  root: unknown = undefined;

  constructor(
    private readonly text: string,
    private readonly sliceChars: number,
  ) {}

  skipSpace(at: number): number {
    const { text } = this;
    while (at < text.length && isSpace(text.charCodeAt(at))) at++;
    return at;
  }

  /** The index after the string whose quote is at `at`. */
  stringEnd(at: number): number {
    const { text } = this;
    let from = at + 1;
    for (;;) {
      const quote = text.indexOf('"', from);
      if (quote === -1) throw new Unreadable();
      let run = 0;
      while (text.charCodeAt(quote - 1 - run) === BACKSLASH) run++;
      if (run % 2 === 0) return quote + 1;
      from = quote + 1;
    }
  }

  /**
   * The index after the value at `at`: always for a string, number or word, for a container only
   * when it ends before `limit` (else -1).
   */
  valueEnd(at: number, limit: number): number {
    const { text } = this;
    const first = text.charCodeAt(at);
    if (first === QUOTE) return this.stringEnd(at);
    if (first === OPEN_OBJECT || first === OPEN_ARRAY) {
      let depth = 0;
      for (let i = at; i < text.length; i++) {
        if (i >= limit) return -1;
        const c = text.charCodeAt(i);
        if (c === QUOTE) {
          i = this.stringEnd(i) - 1;
        } else if (c === OPEN_OBJECT || c === OPEN_ARRAY) {
          depth++;
        } else if (c === CLOSE_OBJECT || c === CLOSE_ARRAY) {
          depth--;
          if (depth === 0) return i + 1;
        }
      }
      throw new Unreadable();
    }
    let end = at;
    while (end < text.length) {
      const c = text.charCodeAt(end);
      if (c === COMMA || c === CLOSE_OBJECT || c === CLOSE_ARRAY || isSpace(c)) break;
      end++;
    }
    if (end === at) throw new Unreadable();
    return end;
  }

  /**
   * The container at `at` and the index after it; yields between slices. The container is handed
   * to `place` before its members are read, so that what is read so far hangs from the root.
   */
  *container(
    at: number,
    depth: number,
    place: (value: unknown) => void,
  ): Generator<void, [unknown, number]> {
    if (depth > MAX_DEPTH) throw new Unreadable();
    const { text, sliceChars } = this;
    const isArray = text.charCodeAt(at) === OPEN_ARRAY;
    const close = isArray ? CLOSE_ARRAY : CLOSE_OBJECT;
    const items: unknown[] = [];
    const members: Record<string, unknown> = {};
    place(isArray ? items : members);
    // A run of small neighbours, read by one JSON.parse: from the first one's start to the
    // last one's end, the commas between them included.
    let runStart = -1;
    let runEnd = -1;
    // A piece of members (from the start of one to the end of another) read in one go.
    const readPiece = (piece: string) => {
      if (isArray) {
        for (const item of readExact(`[${piece}]`) as unknown[]) items.push(item);
      } else {
        const read = readExact(`{${piece}}`) as Record<string, unknown>;
        for (const key of Object.keys(read)) assign(members, key, read[key]);
      }
    };
    const flush = () => {
      if (runStart === -1) return;
      const piece = text.slice(runStart, runEnd);
      runStart = -1;
      readPiece(piece);
    };

    // Reading a slice of members in one go, as below, takes a JSON.parse only, where walking each
    // member to its end first costs as much again.
    let separator: string | null = null;
    let leapsFailed = 0;
    const leap = (from: number): number => {
      if (separator === null || leapsFailed >= MAX_FAILED_LEAPS) return -1;
      const found = text.indexOf(separator, from + Math.max(0, sliceChars - separator.length));
      if (found === -1 || found + 1 - from > 2 * sliceChars) {
        leapsFailed++;
        return -1;
      }
      const end = found + 1;
      const piece = text.slice(from, end);
      try {
        readPiece(piece);
      } catch {
        // The separator was inside a member after all.
        leapsFailed++;
        return -1;
      }
      return end;
    };

    let i = this.skipSpace(at + 1);
    if (text.charCodeAt(i) === close) return [isArray ? items : members, i + 1];
    for (;;) {
      const start = i;
      let key = "";
      if (!isArray) {
        if (text.charCodeAt(i) !== QUOTE) throw new Unreadable();
        const keyEnd = this.stringEnd(i);
        key = JSON.parse(text.slice(i, keyEnd)) as string;
        i = this.skipSpace(keyEnd);
        if (text.charCodeAt(i) !== COLON) throw new Unreadable();
        i = this.skipSpace(i + 1);
      }
      let end = this.valueEnd(i, i + sliceChars);
      if (end !== -1) {
        if (runStart !== -1 && end - runStart > sliceChars) {
          flush();
          yield;
          let from = start;
          for (let after = leap(from); after !== -1; after = leap(from)) {
            yield;
            // The separator found ends in a comma and the next member's first character.
            from = this.skipSpace(this.skipSpace(after) + 1);
          }
          if (from !== start) {
            i = from;
            continue;
          }
        }
        if (runStart === -1) runStart = start;
        runEnd = end;
      } else {
        flush();
        yield;
        // Placed where JSON.parse puts it: a repeated key keeps its first place, the last value.
        const [, after] = yield* this.container(i, depth + 1, (value) => {
          if (isArray) items.push(value);
          else assign(members, key, value);
        });
        end = after;
      }
      i = this.skipSpace(end);
      const c = text.charCodeAt(i);
      if (c === close) {
        flush();
        return [isArray ? items : members, i + 1];
      }
      if (c !== COMMA) throw new Unreadable();
      const next = this.skipSpace(i + 1);
      // What stands between two members here (the end of one, the comma, the start of the
      // next), which most likely stands between the members further on too.
      separator ??= text.slice(end - 1, next + 1);
      i = next;
    }
  }
}

/** How often, at most, what is read so far is handed on while a document is read. */
export const PARTIAL_MS = 500;

/**
 * Runs `steps` to their end, with `pause` whenever a go has held the page for BUDGET_MS; after
 * the first pause, and then at most every PARTIAL_MS, calls `paused` (in a task of its own, not
 * in the caller's).
 */
async function inSlices<T>(
  steps: Generator<void, T>,
  pause: () => Promise<void>,
  paused?: () => void,
): Promise<T> {
  let began = performance.now();
  let handedOn = -Infinity;
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
    if (performance.now() - began >= BUDGET_MS) {
      await pause();
      began = performance.now();
      if (paused && began - handedOn >= PARTIAL_MS) {
        handedOn = began;
        paused();
        began = performance.now();
      }
    }
  }
}

/**
 * JSON.parse of `text`, read in slices with `pause` between them when it is large; an integer
 * beyond 2^53 is read as a big integer, digit for digit. Meanwhile `partial`, when given, is
 * handed the value read so far (the same containers, filled in later), its members in their
 * places.
 */
export async function parseJsonInSlices(
  text: string,
  pause: () => Promise<void> = yieldToPage,
  sliceChars = SLICE_CHARS,
  partial?: (value: unknown) => void,
): Promise<unknown> {
  const reader = new SliceReader(text, sliceChars);
  const start = reader.skipSpace(0);
  const first = text.charCodeAt(start);
  if (text.length - start <= sliceChars || (first !== OPEN_OBJECT && first !== OPEN_ARRAY)) {
    return readExact(text);
  }
  let read: [unknown, number];
  try {
    const steps = reader.container(start, 0, (root) => (reader.root = root));
    read = await inSlices(steps, pause, partial && (() => partial(reader.root)));
  } catch {
    // Not JSON after all (or nested too deep for slices): the reader says so in its own words.
    return wholeInSlices(text, pause);
  }
  if (reader.skipSpace(read[1]) !== text.length) return wholeInSlices(text, pause);
  return read[0];
}

/** `text` read at once (or its error thrown), its big integers then put back in slices. */
function wholeInSlices(text: string, pause: () => Promise<void>): Promise<unknown> {
  const value = JSON.parse(text) as unknown;
  if (!mayHoldBigIntegers(text)) return Promise.resolve(value);
  return inSlices(exactIntegerSteps(text, value), pause);
}
