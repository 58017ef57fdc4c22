// JSON.parse reads every number as a double, so an integer beyond 2^53 comes back rounded
// (12345678901234567890 as 12345678901234567000), and an edit would write the rounded digits.
// Such integers are put back as big integers from their source text, in one walk over the text
// that keeps its own stack (any depth) and can stop between pieces. Only a text that may hold such
// a number (digits beyond 2^53 standing as a number token would) is walked at all.

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const OPEN_OBJECT = 0x7b;
const CLOSE_OBJECT = 0x7d;
const OPEN_ARRAY = 0x5b;
const CLOSE_ARRAY = 0x5d;
const COLON = 0x3a;
const MINUS = 0x2d;
const COMMA = 0x2c;
const DIGIT_0 = 0x30;
const DIGIT_9 = 0x39;

/** 2^53, the largest of the integers from which on a double no longer holds each one. */
const EXACT_LIMIT = "9007199254740992";

const isDigit = (c: number) => c >= DIGIT_0 && c <= DIGIT_9;

/** Whether what stands before `start` and after `end` leaves the digits there a number token. */
function standsAsNumber(text: string, start: number, end: number): boolean {
  let before = start - 1;
  if (text.charCodeAt(before) === MINUS) before--;
  const b = text.charCodeAt(before);
  const a = text.charCodeAt(end);
  const opens = before < 0 || b <= 0x20 || b === COLON || b === COMMA || b === OPEN_ARRAY;
  const closes =
    end >= text.length || a <= 0x20 || a === COMMA || a === CLOSE_ARRAY || a === CLOSE_OBJECT;
  return opens && closes;
}

/**
 * Whether `text` may hold an integer a double would round: a run of digits beyond 2^53 standing
 * as a number token would (a float's digits do not; an id inside a string of other text may).
 * False means it surely holds none. Any 16 digits in a row hold one of every 16th character, so
 * only those are looked at first: a text of megabytes is told in a few milliseconds.
 */
export function mayHoldBigIntegers(text: string): boolean {
  const n = text.length;
  for (let at = EXACT_LIMIT.length - 1; at < n; at += EXACT_LIMIT.length) {
    if (!isDigit(text.charCodeAt(at))) continue;
    let start = at;
    while (start > 0 && isDigit(text.charCodeAt(start - 1))) start--;
    let end = at + 1;
    while (end < n && isDigit(text.charCodeAt(end))) end++;
    if (end - start >= EXACT_LIMIT.length && standsAsNumber(text, start, end)) {
      if (beyondExactRange(text.slice(start, end))) return true;
    }
    while (at + EXACT_LIMIT.length < end) at += EXACT_LIMIT.length;
  }
  return false;
}

/** Whether the integer token `token` (digits, maybe after "-") lies beyond 2^53 either way. */
export function beyondExactRange(token: string): boolean {
  const digits = token.charCodeAt(0) === MINUS ? token.slice(1) : token;
  if (digits.length !== EXACT_LIMIT.length) return digits.length > EXACT_LIMIT.length;
  return digits > EXACT_LIMIT;
}

/** How many characters are walked between two chances to stop. */
const STEP_CHARS = 1 << 18;

interface Frame {
  container: Record<string, unknown> | unknown[] | null;
  isArray: boolean;
  /** The member being read: an object's key, an array's index. */
  key: string;
  index: number;
  /** Of an object, how many big integers had been placed when its member's key was read. */
  from: number;
  /** Of an object, the keys under which big integers were placed: where theirs begin and end. */
  placedUnder: Map<string, [number, number]> | null;
}

/**
 * Puts every integer of `text` beyond 2^53 into `value` (which JSON.parse made of `text`) as a big
 * integer, in place; returns the value (itself a big integer for such a number alone). Yields
 * every STEP_CHARS characters. `text` must be JSON. Of a key repeated in an object the last
 * member counts, as for JSON.parse.
 */
export function* exactIntegerSteps(text: string, value: unknown): Generator<void, unknown> {
  let root = value;
  const stack: Frame[] = [];
  // Where each big integer was put and the number it replaced, for taking it out again should
  // the object member it lies under turn out to be an earlier one of a repeated key (JSON.parse
  // gave both the later one's value). Kept only while an object is open.
  const placedIn: (Record<string, unknown> | unknown[])[] = [];
  const placedAt: (string | number)[] = [];
  const replaced: number[] = [];
  let openObjects = 0;

  const childOf = (frame: Frame | undefined): unknown => {
    if (frame === undefined) return root;
    const { container } = frame;
    if (container === null) return undefined;
    return Array.isArray(container) ? container[frame.index] : container[frame.key];
  };
  const put = (frame: Frame | undefined, token: string) => {
    const current = childOf(frame);
    if (typeof current !== "number" || current !== Number(token)) return;
    if (frame === undefined) {
      root = BigInt(token);
      return;
    }
    const container = frame.container as Record<string | number, unknown>;
    const at = frame.isArray ? frame.index : frame.key;
    container[at] = BigInt(token);
    if (openObjects > 0) {
      placedIn.push(container);
      placedAt.push(at);
      replaced.push(current);
    }
  };
  // The value of an object's member ends: its big integers are noted under its key.
  const memberEnds = (frame: Frame) => {
    if (frame.isArray || placedIn.length === frame.from) return;
    frame.placedUnder ??= new Map();
    frame.placedUnder.set(frame.key, [frame.from, placedIn.length]);
  };
  // A key read again: what the earlier member of that key was given is taken out again.
  const keyRead = (frame: Frame, key: string) => {
    frame.key = key;
    const range = frame.placedUnder?.get(key);
    if (range !== undefined) {
      for (let k = range[1] - 1; k >= range[0]; k--) {
        (placedIn[k] as Record<string | number, unknown>)[placedAt[k]] = replaced[k];
      }
      frame.placedUnder!.delete(key);
    }
    frame.from = placedIn.length;
  };

  let next = STEP_CHARS;
  let i = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  const n = text.length;
  while (i < n) {
    if (i >= next) {
      next = i + STEP_CHARS;
      yield;
    }
    const c = text.charCodeAt(i);
    const top = stack[stack.length - 1];
    if (c === QUOTE) {
      let end = i + 1;
      for (;;) {
        const quote = text.indexOf('"', end);
        if (quote === -1) return root;
        let run = 0;
        while (text.charCodeAt(quote - 1 - run) === BACKSLASH) run++;
        end = quote + 1;
        if (run % 2 === 0) break;
      }
      // In an object, a string followed by a colon is a key.
      let after = end;
      while (after < n && text.charCodeAt(after) <= 0x20) after++;
      if (top !== undefined && !top.isArray && text.charCodeAt(after) === COLON) {
        keyRead(top, JSON.parse(text.slice(i, end)) as string);
        i = after + 1;
      } else {
        i = end;
      }
      continue;
    }
    if (c === OPEN_OBJECT || c === OPEN_ARRAY) {
      const child = childOf(top);
      const isArray = c === OPEN_ARRAY;
      stack.push({
        container:
          child !== null && typeof child === "object" ? (child as Frame["container"]) : null,
        isArray,
        key: "",
        index: 0,
        from: placedIn.length,
        placedUnder: null,
      });
      if (!isArray) openObjects++;
      i++;
      continue;
    }
    if (c === CLOSE_OBJECT || c === CLOSE_ARRAY) {
      const closed = stack.pop();
      if (closed !== undefined && !closed.isArray && --openObjects === 0) {
        placedIn.length = placedAt.length = replaced.length = 0;
      }
      const parent = stack[stack.length - 1];
      if (parent !== undefined) memberEnds(parent);
      i++;
      continue;
    }
    if (c === COMMA) {
      if (top?.isArray) top.index++;
      i++;
      continue;
    }
    if (c === MINUS || (c >= DIGIT_0 && c <= DIGIT_9)) {
      let end = i + 1;
      let integer = true;
      for (; end < n; end++) {
        const d = text.charCodeAt(end);
        if (d >= DIGIT_0 && d <= DIGIT_9) continue;
        if (d === 0x2e || d === 0x65 || d === 0x45 || d === 0x2b || d === MINUS) integer = false;
        else break;
      }
      if (integer && end - i >= EXACT_LIMIT.length) {
        const token = text.slice(i, end);
        if (beyondExactRange(token)) put(top, token);
      }
      if (top !== undefined) memberEnds(top);
      i = end;
      continue;
    }
    i++;
  }
  return root;
}

/** `value`, read from `text` by JSON.parse, with every integer a double would round made exact. */
export function withExactIntegers(text: string, value: unknown): unknown {
  if (!mayHoldBigIntegers(text)) return value;
  const steps = exactIntegerSteps(text, value);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}
