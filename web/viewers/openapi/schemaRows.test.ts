import { methodColourClass, statusColourClass, typeColourClass } from "./colours";
import { endpointMatches, filterTags } from "./search";
import { constraintsText, isExpandable, schemaChildren, typeLabel } from "./schemaRows";
import type { ApiEndpoint, ApiTag } from "./apiDescription";

const words = { additionalProperties: "Extra", allOf: "All of", oneOf: "One of", anyOf: "Any of" };

describe("schema rows", () => {
  it.each<[Record<string, unknown>, string]>([
    [{ type: "array", items: { type: "string" } }, "string[]"],
    [{ type: "array", items: {} }, "array"],
    [{ type: "integer" }, "integer"],
    [{ allOf: [] }, "allOf"],
    [{ oneOf: [{}] }, "oneOf"],
    [{ properties: {} }, "object"],
    [{}, "any"],
  ])("%j is labelled %s", (schema, label) => {
    expect(typeLabel(schema)).toBe(label);
  });

  it("writes the constraints, zero included", () => {
    expect(
      constraintsText({ minimum: 0, maximum: 9, minLength: 1, maxLength: 3, pattern: "^a" }),
    ).toBe("≥0, ≤9, len≥1, len≤3, /^a/");
    expect(constraintsText({ type: "string" })).toBe("");
  });

  it("lists properties, items, additional properties and composition members in order", () => {
    const schema = {
      required: ["b"],
      properties: { a: { type: "string" }, b: { type: "integer" } },
      items: { type: "string" },
      additionalProperties: { type: "number" },
      oneOf: [{ type: "string" }, { type: "integer" }],
    };
    expect(schemaChildren(schema, words).map((c) => `${c.name}${c.required ? "*" : ""}`)).toEqual([
      "a",
      "b*",
      "items[]",
      "[Extra]",
      "One of [0]",
      "One of [1]",
    ]);
    expect(schemaChildren({ additionalProperties: true }, words)).toEqual([]);
    expect(isExpandable({ type: "string" })).toBe(false);
    expect(isExpandable({ $circularRef: "X" })).toBe(false);
  });

  it("colours methods, types and status codes", () => {
    expect(methodColourClass("delete")).toBe("bg-[#f93e3e] text-[#b71c1c]");
    expect(methodColourClass("connect")).toBe(methodColourClass("get"));
    expect(typeColourClass("null", true)).toBe("text-[var(--data-null,#6a737d)]");
    expect(typeColourClass("null", false)).toBe("text-[var(--theme-text-primary)]");
    expect(typeColourClass("toString", true)).toBe("text-[var(--theme-text-primary)]");
    expect(["201", "302", "404", "500", "default"].map(statusColourClass)).toEqual([
      "text-[var(--theme-success)]",
      "text-[var(--theme-info)]",
      "text-[var(--theme-warning)]",
      "text-[var(--theme-error)]",
      "text-[var(--theme-text-muted)]",
    ]);
  });
});

describe("search", () => {
  const e = (method: string, path: string, more: Partial<ApiEndpoint> = {}) =>
    ({ method, path, tags: [], ...more }) as ApiEndpoint;
  const tags: ApiTag[] = [
    {
      name: "a",
      endpoints: [e("post", "/x"), e("get", "/posts"), e("get", "/y", { summary: "Repost it" })],
    },
    {
      name: "b",
      endpoints: [e("get", "/z", { operationId: "listZ", description: "all of them" })],
    },
  ];

  it("matches method, path, summary, operation id and description without case", () => {
    expect(filterTags(tags, "  POST ").map((t) => t.endpoints.map((x) => x.path))).toEqual([
      ["/x", "/posts", "/y"],
    ]);
    expect(filterTags(tags, "listz")[0]!.name).toBe("b");
    expect(endpointMatches(tags[1]!.endpoints[0]!, "them")).toBe(true);
    expect(filterTags(tags, "nothing")).toEqual([]);
    expect(filterTags(tags, "  ")).toBe(tags);
  });
});
