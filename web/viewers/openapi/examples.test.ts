import { collectExamples } from "./exampleList";
import { generateExample } from "./examples";

describe("generateExample", () => {
  it.each<[string, unknown, unknown]>([
    ["example 0 counts as present", { type: "integer", example: 0, default: 3 }, 0],
    ["default false counts as present", { type: "boolean", default: false }, false],
    ["enum [0] gives its first entry", { type: "integer", enum: [0, 1] }, 0],
    ["an empty enum is ignored", { type: "integer", enum: [] }, 0],
    ["integer with minimum 5", { type: "integer", minimum: 5 }, 5],
    ["number with minimum 0", { type: "number", minimum: 0 }, 0],
    ["number without minimum", { type: "number" }, 0],
    ["boolean", { type: "boolean" }, true],
    ["array of strings", { type: "array", items: { type: "string" } }, ["string"]],
    ["array without items", { type: "array" }, []],
    ["uuid", { type: "string", format: "uuid" }, "550e8400-e29b-41d4-a716-446655440000"],
    ["date-time", { type: "string", format: "date-time" }, "2026-01-15T10:30:00Z"],
    ["binary", { type: "string", format: "binary" }, "<binary>"],
    ["an unknown format", { type: "string", format: "constructor" }, "string"],
    ["object without properties", { type: "object" }, {}],
    ["properties without type", { properties: { a: { type: "string" } } }, { a: "string" }],
    ["no type, no properties", { description: "free" }, undefined],
    ["a type list of 3.1", { type: ["null", "integer"] }, 0],
    [
      "allOf merges, later members win",
      {
        allOf: [
          { properties: { a: { example: 1 }, b: { example: 1 } } },
          { properties: { b: { example: 2 } } },
        ],
      },
      { a: 1, b: 2 },
    ],
    ["allOf of scalars gives nothing", { allOf: [{ type: "string" }] }, undefined],
    ["oneOf takes the first member", { oneOf: [{ type: "boolean" }, { type: "string" }] }, true],
    ["anyOf takes the first member", { anyOf: [{ type: "string", format: "ipv6" }] }, "::1"],
    ["a circular marker gives nothing", { $circularRef: "Node" }, undefined],
    ["no schema", undefined, undefined],
  ])("%s", (_, schema, expected) => {
    expect(generateExample(schema)).toEqual(expected);
  });

  it("stops below depth 6", () => {
    let schema: Record<string, unknown> = { type: "string" };
    for (let i = 0; i < 8; i++) schema = { type: "object", properties: { n: schema } };
    // Levels 0 to 6 are objects; the member at level 7 is left out.
    expect(JSON.stringify(generateExample(schema))).toBe('{"n":{"n":{"n":{"n":{"n":{"n":{}}}}}}}');
    expect(generateExample({ type: "array", items: { type: "string" } }, 6)).toEqual([]);
  });
});

describe("collectExamples", () => {
  it.each<[string, Parameters<typeof collectExamples>[0], unknown[]]>([
    [
      "named examples with their summary or key",
      {
        "application/json": {
          examples: { cat: { summary: "A cat", value: { n: 1 } }, dog: { value: 2 } },
        },
      },
      [
        { label: { kind: "named", text: "A cat" }, summary: "A cat", value: { n: 1 } },
        { label: { kind: "named", text: "dog" }, summary: undefined, value: 2 },
      ],
    ],
    [
      "a stated example, even a falsy one",
      { "text/plain": { example: 0, schema: { type: "string" } } },
      [{ label: { kind: "example" }, value: 0 }],
    ],
    [
      "one generated from the schema",
      { "application/json": { schema: { type: "integer", minimum: 2 } } },
      [{ label: { kind: "generated" }, value: 2 }],
    ],
  ])("%s", (_, content, expected) => {
    expect(collectExamples(content)).toEqual(expected);
  });

  it("falls back to the panel's schema when no media type yields one", () => {
    expect(collectExamples({ "application/json": {} }, { type: "boolean" })).toEqual([
      { label: { kind: "generated" }, value: true },
    ]);
    expect(collectExamples({})).toEqual([]);
  });
});
