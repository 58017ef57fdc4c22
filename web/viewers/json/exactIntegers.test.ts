import { exactIntegerSteps, mayHoldBigIntegers, withExactIntegers } from "./exactIntegers";

const read = (text: string) => withExactIntegers(text, JSON.parse(text));

describe("withExactIntegers", () => {
  it.each<[string, string, unknown]>([
    ["a member", '{"id": 12345678901234567890}', { id: 12345678901234567890n }],
    ["negative, in an array", "[1, -12345678901234567890, 2]", [1, -12345678901234567890n, 2]],
    ["a document of one", " 12345678901234567890 ", 12345678901234567890n],
    [
      "2^53 stays a number, 2^53 + 1 does not",
      "[9007199254740992, 9007199254740993]",
      [9007199254740992, 9007199254740993n],
    ],
    [
      "floats and digits in strings stay",
      '{"f": 0.30000000000000004, "e": 12345678901234567890e2, "s": "12345678901234567890", "t": "x 12345678901234567890 y"}',
      {
        f: 0.30000000000000004,
        e: 12345678901234567890e2,
        s: "12345678901234567890",
        t: "x 12345678901234567890 y",
      },
    ],
    [
      "under keys that look like numbers or hold brackets",
      '{"1": [{"[": 12345678901234567891}], "0": {"a,b": 12345678901234567892}}',
      { "1": [{ "[": 12345678901234567891n }], "0": { "a,b": 12345678901234567892n } },
    ],
    [
      "of a repeated key, the last member's",
      '{"a": {"x": 12345678901234567890}, "a": {"x": 1.2345678901234567e19}}',
      { a: { x: 1.2345678901234567e19 } },
    ],
    [
      "of a repeated key whose last member holds one too",
      '{"a": [12345678901234567890], "b": 1, "a": [12345678901234567891]}',
      { a: [12345678901234567891n], b: 1 },
    ],
    [
      "a repeated key deeper in",
      '{"o": {"a": {"x": 12345678901234567890}, "a": {"x": 12345678901234567000.5}}, "p": [12345678901234567893]}',
      { o: { a: { x: 12345678901234567000.5 } }, p: [12345678901234567893n] },
    ],
  ])("%s", (_name, text, expected) => {
    expect(read(text)).toEqual(expected);
  });

  it("walks only a text where a long run of digits stands as a number would", () => {
    expect(mayHoldBigIntegers('{"f": 0.30000000000000004, "g": 1.2345678901234567e30}')).toBe(
      false,
    );
    expect(mayHoldBigIntegers('{"id": "12345678901234567890", "n": 1234567890123456.5}')).toBe(
      false,
    );
    expect(mayHoldBigIntegers("[1234567890123456, 9007199254740992]")).toBe(false);
    expect(mayHoldBigIntegers('{"n":12345678901234567890}')).toBe(true);
    expect(mayHoldBigIntegers("9007199254740993")).toBe(true);
    expect(mayHoldBigIntegers("[\n  -12345678901234567890\n]")).toBe(true);
  });

  it("walks a document nested 100,000 deep, a piece at a time", () => {
    const depth = 100_000;
    const text = "[ ".repeat(depth) + "12345678901234567890, 0.5" + " ]".repeat(depth);
    const steps = exactIntegerSteps(text, JSON.parse(text));
    let pieces = 0;
    let step = steps.next();
    for (; !step.done; step = steps.next()) pieces++;
    expect(pieces).toBeGreaterThan(0);
    let inner = step.value;
    for (let i = 0; i < depth; i++) inner = (inner as unknown[])[0];
    expect(inner).toBe(12345678901234567890n);
  });
});
