// Turning a reply's JSON text into its value. A large file's text arrives as one JSON string;
// unescaping tens of megabytes at once would hold the page for a quarter of a second, so such a
// string is unescaped in pieces with the page's other work between them.
import { yieldToPage } from "./yieldToPage";

/** Replies up to this many characters are parsed at once. */
export const PIECE_CHARS = 1 << 19;

const QUOTE = 0x22;
const BACKSLASH = 0x5c;

/** The value of a JSON text, or the text itself when it is no JSON. */
export function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

/**
 * The first place at or after `from` where the string body may be cut: before a backslash that
 * begins an escape, so no escape is split; `end` when no escape follows.
 */
function cutAt(text: string, from: number, end: number): number {
  let at = text.indexOf("\\", from);
  while (at !== -1 && at < end) {
    let run = 0;
    while (text.charCodeAt(at - 1 - run) === BACKSLASH) run++;
    if (run % 2 === 0) return at;
    at = text.indexOf("\\", at + 1);
  }
  return end;
}

/** The value of `reply`, as `parseJson` gives it. */
export async function unwrapReply(
  reply: string,
  pieceChars = PIECE_CHARS,
  pause: () => Promise<void> = yieldToPage,
): Promise<unknown> {
  const end = reply.length - 1;
  if (
    reply.length <= pieceChars ||
    reply.charCodeAt(0) !== QUOTE ||
    reply.charCodeAt(end) !== QUOTE
  )
    return parseJson(reply);
  const pieces: string[] = [];
  try {
    for (let start = 1; start < end;) {
      const cut = start + pieceChars >= end ? end : cutAt(reply, start + pieceChars, end);
      // A piece between two escapes reads as the same characters alone as in the whole; one that
      // does not read (an unescaped quote, a control character) means the whole does not either.
      pieces.push(JSON.parse(`"${reply.slice(start, cut)}"`) as string);
      start = cut;
      if (start < end) await pause();
    }
  } catch {
    return parseJson(reply);
  }
  return pieces.join("");
}
