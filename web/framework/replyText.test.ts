import { parseJson, unwrapReply } from "./replyText";

/** A random text of characters that JSON escapes, runs of backslashes and surrogate pairs. */
function randomText(seed: number, length: number): string {
  const parts = [
    "a",
    "é",
    '"',
    "\\",
    "\\\\",
    "\n",
    "\t",
    "\u0001",
    "\u2028",
    "😀",
    "\ud83d",
    "/",
    " ",
  ];
  let x = seed;
  let out = "";
  for (let i = 0; i < length; i++) {
    x = (x * 1103515245 + 12345) % 2147483648;
    out += parts[x % parts.length];
  }
  return out;
}

const noPause = () => Promise.resolve();

describe("unwrapReply", () => {
  it.each([
    ["escapes at every place", 'a"b\\c\nd\u0001e😀f'.repeat(5)],
    ["a run of backslashes", "x" + "\\".repeat(9) + "y" + "\\".repeat(4)],
    ["no escape after the first piece", '"' + "plain".repeat(10)],
    ["unicode escapes written by hand", "\u00e9\u2028\ud83d\ude00"],
  ])("reads a long string in pieces as a whole: %s", async (_name, text) => {
    const reply = JSON.stringify(text);
    for (const piece of [1, 2, 3, 5, 8]) expect(await unwrapReply(reply, piece)).toBe(text);
    // The same with escapes written as \u sequences, which must not be split either.
    const escaped = reply.replace(
      /[^"\\\w]/g,
      (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`,
    );
    for (const piece of [1, 4, 6]) expect(await unwrapReply(escaped, piece, noPause)).toBe(text);
  });

  it("agrees with one parse on random strings, and on replies that are no JSON string", async () => {
    for (let seed = 1; seed <= 200; seed++) {
      const text = randomText(seed, 40);
      const reply = JSON.stringify(text);
      expect(await unwrapReply(reply, 1 + (seed % 7), noPause)).toBe(text);
      // Cut short, a character dropped, an extra quote: as one parse of the reply reads it.
      const at = 1 + (seed % (reply.length - 2));
      for (const broken of [
        reply.slice(0, -2) + '"',
        reply.slice(0, at) + reply.slice(at + 1),
        reply.slice(0, at) + '"' + reply.slice(at),
      ]) {
        expect(await unwrapReply(broken, 1 + (seed % 5), noPause)).toEqual(parseJson(broken));
      }
    }
  });

  it("parses other replies at once", async () => {
    expect(await unwrapReply('{"a":[1,"x"]}', 2)).toEqual({ a: [1, "x"] });
    expect(await unwrapReply("null", 1)).toBeNull();
    expect(await unwrapReply("not json", 1)).toBe("not json");
  });
});
