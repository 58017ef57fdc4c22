import type { Event } from "micromark-util-types";
import { EditMap as Resolved } from "micromark-util-edit-map";
import { describe, expect, test } from "vitest";
import { EditMap as Stock } from "../../node_modules/micromark-util-edit-map/index.js";
import { EditMap } from "./editMap";

const event = (n: number) => [String(n)] as unknown as Event;
const events = (from: number, count: number) =>
  Array.from({ length: count }, (_, i) => event(from + i));

type Edit = [at: number, remove: number, add: number, before: boolean];

function apply(map: EditMap | Stock, list: Event[], edits: Edit[]): string[] {
  edits.forEach(([at, remove, add, before], i) => {
    const added = events(1000 * (i + 1), add);
    if (before) map.addBefore(at, remove, added);
    else map.add(at, remove, added);
  });
  map.consume(list);
  return list.map((e) => e[0] as unknown as string);
}

describe("the parser's edit batch", () => {
  test("is ours wherever the parser asks for it", () => {
    expect(Resolved).toBe(EditMap);
  });

  test.each<[string, number, Edit[]]>([
    ["nothing", 5, []],
    ["an insertion at the end", 5, [[5, 0, 2, false]]],
    [
      "an insertion and a removal near the end",
      9,
      [
        [3, 0, 2, false],
        [7, 2, 0, false],
      ],
    ],
    [
      "removals reaching past the next edit",
      10,
      [
        [2, 5, 1, false],
        [4, 1, 1, false],
      ],
    ],
    [
      "two edits at one place, after and before",
      6,
      [
        [2, 1, 2, false],
        [2, 1, 1, true],
      ],
    ],
    [
      "edits given out of order",
      8,
      [
        [6, 1, 1, false],
        [0, 2, 3, false],
        [3, 0, 1, true],
      ],
    ],
    ["an empty edit", 4, [[1, 0, 0, false]]],
  ])("applies %s as before", (_, length, edits) => {
    expect(apply(new EditMap(), events(0, length), edits)).toEqual(
      apply(new Stock(), events(0, length), edits),
    );
  });

  test("a random batch lands as before", () => {
    let seed = 7;
    const next = (n: number) => (seed = (seed * 48271) % 2147483647) % n;
    for (let round = 0; round < 200; round++) {
      const length = next(30);
      const edits: Edit[] = Array.from({ length: next(6) }, () => [
        next(length + 1),
        next(4),
        next(3),
        next(2) === 0,
      ]);
      expect(apply(new EditMap(), events(0, length), edits)).toEqual(
        apply(new Stock(), events(0, length), edits),
      );
    }
  });
});
