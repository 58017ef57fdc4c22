import { LineEnds } from "./lineEnds";

describe("LineEnds", () => {
  // The ends a text field (line feeds) or the code editor (the one end it chose) gives back.
  it.each<[string, string, string, string | undefined, string]>([
    // name, the text given, the text given back, the end of an added line, the text restored
    ["every CRLF back", "a\r\nb\r\nc", "a\nbb\nc\nd", "\r\n", "a\r\nbb\r\nc\r\nd"],
    ["every lone CR back", "a\rb\rc", "a\nb\ncc", "\r", "a\rb\rcc"],
    ["mixed ends, line by line", "a\r\nb\nc\rd", "a\nB\nc\nd", "\r\n", "a\r\nB\nc\rd"],
    ["a line added takes the end given", "a\nb\r\nc", "a\nb\nnew\nc", "\r\n", "a\nb\r\nnew\r\nc"],
    [
      "a line added keeps its own without one",
      "a\nb\r\nc",
      "a\nb\nnew\nc",
      undefined,
      "a\nb\r\nnew\nc",
    ],
    ["one line given: each break typed takes the end given", "ab", "a\nb", "\r\n", "a\r\nb"],
    ["a line removed", "a\r\nb\nc\r\nd", "a\nc\nd", "\n", "a\r\nc\r\nd"],
    [
      "what the editor kept as it was comes back as it is",
      "a\r\nb",
      "a\r\nb\r\nc",
      undefined,
      "a\r\nb\r\nc",
    ],
  ])("%s", (_name, given, back, added, restored) => {
    expect(new LineEnds(given).restore(back, added)).toBe(restored);
  });
});
