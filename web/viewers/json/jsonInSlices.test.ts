import { sameData } from "../structured/sameData";
import { withExactIntegers } from "./exactIntegers";
import { BUDGET_MS, parseJsonInSlices } from "./jsonInSlices";

const noPause = () => Promise.resolve();

/** A random JSON text: nested containers, every kind of value, repeated and special keys. */
function randomJson(seed: number): string {
  let x = seed;
  const next = (n: number) => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x % n;
  };
  const space = () => ["", " ", "\n  ", "\t", "\r\n"][next(5)]!;
  const keys = ["a", "b", "10", "2", "__proto__", "é\\n", 'q\\"', "constructor", ""];
  const scalar = () =>
    [
      "0",
      "-1.5e3",
      "12345678901234567890",
      "true",
      "false",
      "null",
      '"x"',
      '"\\u00e9\\ud83d\\ude00"',
      '"a\\\\"',
    ][next(9)]!;
  const value = (depth: number, kind = depth > 4 ? 0 : next(4)): string => {
    if (kind < 2) return scalar();
    const n = next(6);
    const parts: string[] = [];
    for (let i = 0; i < n; i++) {
      const v = value(depth + 1);
      parts.push(
        kind === 2
          ? space() + v
          : `${space()}"${keys[next(keys.length)]}"${space()}:${space()}${v}`,
      );
    }
    const [open, close] = kind === 2 ? ["[", "]"] : ["{", "}"];
    return open + parts.join(`${space()},`) + space() + close;
  };
  return space() + value(0, 2 + next(2)) + space();
}

/** JSON text of a value read, big integers as their digits. */
const shown = (value: unknown) =>
  JSON.stringify(value, (_key, v: unknown) => (typeof v === "bigint" ? `${v}n` : v));

describe("parseJsonInSlices", () => {
  it("reads what JSON.parse reads, in member order with repeated keys, however it is sliced", async () => {
    for (let seed = 1; seed <= 300; seed++) {
      const text = randomJson(seed);
      // What JSON.parse reads, with the integers beyond 2^53 it rounds read exactly.
      const expected = withExactIntegers(text, JSON.parse(text));
      for (const slice of [1, 3, 17]) {
        const value = await parseJsonInSlices(text, noPause, slice);
        expect(sameData(value, expected)).toBe(true);
        expect(shown(value)).toBe(shown(expected));
      }
    }
  });

  it("reads integers beyond 2^53 exactly in every slice, and a document nested past the slices' depth", async () => {
    const items = Array.from(
      { length: 2000 },
      (_, i) => `{"id": ${12345678901234567000n + BigInt(i)}, "f": 0.30000000000000004}`,
    );
    const text = `{"items": [${items.join(", ")}], "tail": 9007199254740993}`;
    const value = (await parseJsonInSlices(text, noPause, 997)) as {
      items: { id: unknown; f: unknown }[];
      tail: unknown;
    };
    expect(value.items[1999]).toEqual({ id: 12345678901234568999n, f: 0.30000000000000004 });
    expect(value.items.every((item, i) => item.id === 12345678901234567000n + BigInt(i))).toBe(
      true,
    );
    expect(value.tail).toBe(9007199254740993n);

    const depth = 100_000;
    const deep = "[".repeat(depth) + "12345678901234567890" + "]".repeat(depth);
    let inner = await parseJsonInSlices(deep, noPause, 997);
    for (let i = 0; i < depth; i++) inner = (inner as unknown[])[0];
    expect(inner).toBe(12345678901234567890n);
  });

  it.each([
    [
      "minified, the separator inside members too",
      (i: number) => ({ a: [{ b: i }, { c: "},{" }] }),
    ],
    ["a separator inside strings", (i: number) => `x ${i} "},\n  {" y`],
    ["numbers cut where a digit ends another", (i: number) => i * 11],
    ["members of differing shapes", (i: number) => (i % 3 ? { k: i } : [i, [i, { j: i }]])],
  ])("reads slices taken whole between members as JSON.parse does: %s", async (_, item) => {
    const items = Array.from({ length: 3000 }, (_, i) => item(i));
    for (const text of [JSON.stringify(items), JSON.stringify({ items, tail: 1 }, null, 2)]) {
      const value = await parseJsonInSlices(text, noPause, 997);
      expect(shown(value)).toBe(shown(JSON.parse(text)));
    }
  });

  it.each([
    ["an object around an array", (items: unknown[]) => ({ version: 3, items })],
    ["an array", (items: unknown[]) => items],
    [
      "an object of objects",
      (items: unknown[]) => Object.fromEntries(items.map((v, i) => [`k${i}`, v])),
    ],
    ["an array of numbers", (items: unknown[]) => items.map((_, i) => i * 7)],
  ])("reads a document of one line in slices as JSON.parse does: %s", async (_, shape) => {
    const items = Array.from({ length: 2000 }, (_, i) => ({
      id: i,
      tags: ["a", `t${i}`],
      o: { n: null },
    }));
    const text = JSON.stringify(shape(items));
    expect(text).not.toContain("\n");
    const parse = vi.spyOn(JSON, "parse");
    try {
      const value = await parseJsonInSlices(text, noPause, 997);
      // No piece read in one go is much larger than a slice.
      const longest = Math.max(...parse.mock.calls.map(([piece]) => piece.length));
      expect(longest).toBeLessThan(3 * 997);
      parse.mockRestore();
      expect(shown(value)).toBe(shown(JSON.parse(text)));
    } finally {
      parse.mockRestore();
    }
  });

  it("hands on what it has read so far: the members read, in their places, in the containers filled in later", async () => {
    // Every go of reading takes the whole budget, so it pauses at each chance.
    let now = 0;
    const clock = vi.spyOn(performance, "now").mockImplementation(() => (now += BUDGET_MS));
    try {
      const items = Array.from(
        { length: 3000 },
        (_, i) => `{"id": ${12345678901234567000n + BigInt(i)}, "a": [${i}]}`,
      );
      const text = `{"head": 1, "items": [${items.join(",\n")}], "head": 2, "tail": {"t": [1, 2]}}`;
      const partials: string[] = [];
      let root: unknown;
      const value = await parseJsonInSlices(text, noPause, 997, (soFar) => {
        root ??= soFar;
        expect(soFar).toBe(root);
        partials.push(shown(soFar));
      });
      expect(value).toBe(root);
      expect(shown(value)).toBe(shown(withExactIntegers(text, JSON.parse(text))));
      expect(partials.length).toBeGreaterThan(1);
      const whole = value as { items: unknown[] };
      for (const partial of partials) {
        const soFar = JSON.parse(partial) as { items?: unknown[] };
        const keys = Object.keys(soFar);
        expect(keys).toEqual(["head", "items", "tail"].slice(0, keys.length));
        const read = soFar.items ?? [];
        expect(shown(read)).toBe(shown(whole.items.slice(0, read.length)));
      }
      expect(partials.some((partial) => /"items":\[.+\]/.test(partial))).toBe(true);
    } finally {
      clock.mockRestore();
    }
  });

  it("keeps a key __proto__ a member and the prototype untouched", async () => {
    const text = '{"__proto__": {"polluted": 1}, "big": [1, 2, 3, 4, 5, 6], "__proto__": [7]}';
    const value = (await parseJsonInSlices(text, noPause, 4)) as Record<string, unknown>;
    expect(Object.getPrototypeOf(value)).toBe(Object.prototype);
    expect(Object.keys(value)).toEqual(["__proto__", "big"]);
    expect(Object.getOwnPropertyDescriptor(value, "__proto__")?.value).toEqual([7]);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it.each([
    ["[1, 2, 3, 4, 5, 6,]"],
    ['{"a": 1, "b": 2, "c" 3, "d": 4}'],
    ["[1, 2, 3, 4, 5, 6] x"],
    ["[[1, 2, 3, 4, 5, 6], [7, 8, 9, 10, 11"],
    ['{"a": [1, 2, 3, 4, 5, 6], "b": tru}'],
    ["\ufeff[1, 2, 3, 4, 5, 6]"],
    ["[1, 2, 3, 4, 5, 6] [7]"],
  ])("fails on %j with JSON.parse's own message", async (text) => {
    let message = "";
    try {
      JSON.parse(text);
    } catch (error) {
      message = (error as Error).message;
    }
    expect(message).not.toBe("");
    await expect(parseJsonInSlices(text, noPause, 3)).rejects.toThrow(message);
  });

  it("pauses between slices of a large document and reads a small one at once", async () => {
    let pauses = 0;
    const pause = () => {
      pauses++;
      return new Promise<void>((resolve) => setTimeout(resolve, 0));
    };
    const items = Array.from({ length: 4000 }, (_, i) => ({
      id: i,
      tags: ["t", i % 7],
      note: `n${i}`,
    }));
    const text = JSON.stringify({ version: 3, items }, null, 2);
    const started = Date.now();
    const value = await parseJsonInSlices(text, pause, 2048);
    const took = Date.now() - started;
    expect(value).toEqual({ version: 3, items });
    // Each go of reading holds the page for a bounded time, so a slow machine pauses.
    expect(pauses > 0 || took < BUDGET_MS).toBe(true);
    pauses = 0;
    expect(await parseJsonInSlices('{"a": 1}', pause, 2048)).toEqual({ a: 1 });
    expect(pauses).toBe(0);
  });
});
