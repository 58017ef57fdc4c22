import { lookUpRef, resolveRefs } from "./resolveRefs";

/** An object `levels` members deep, ending in `leaf`: {n: {n: ... leaf}}. */
function nested(levels: number, leaf: unknown): unknown {
  let value = leaf;
  for (let i = 0; i < levels; i++) value = { n: value };
  return value;
}

function dig(value: unknown, levels: number): unknown {
  let current = value as Record<string, unknown>;
  for (let i = 0; i < levels; i++) current = current.n as Record<string, unknown>;
  return current;
}

describe("resolveRefs", () => {
  it("expands a schema shared by two places at both, and marks only a real cycle", () => {
    const doc = {
      a: { $ref: "#/components/schemas/Pet" },
      b: { list: [{ $ref: "#/components/schemas/Pet" }] },
      components: {
        schemas: {
          Pet: { type: "object", properties: { name: { type: "string" } } },
          Node: { type: "object", properties: { next: { $ref: "#/components/schemas/Node" } } },
        },
      },
      c: { $ref: "#/components/schemas/Node" },
    };
    const out = resolveRefs(doc) as any;
    expect(out.a).toEqual(doc.components.schemas.Pet);
    expect(out.b.list[0]).toEqual(doc.components.schemas.Pet);
    expect(out.c.properties.next).toEqual({ $circularRef: "Node" });
    // The component itself, reached without a reference, expands its self-reference once.
    expect(out.components.schemas.Node.properties.next.properties.next).toEqual({
      $circularRef: "Node",
    });
  });

  it("keeps siblings apart: the in-progress set belongs to one path", () => {
    const doc = {
      defs: {
        A: { properties: { x: { $ref: "#/defs/B" }, y: { $ref: "#/defs/B" } } },
        B: { type: "integer" },
      },
      root: { $ref: "#/defs/A" },
    };
    const out = resolveRefs(doc) as any;
    expect(out.root.properties.x).toEqual({ type: "integer" });
    expect(out.root.properties.y).toEqual({ type: "integer" });
  });

  it("leaves references below depth 12 as written", () => {
    const target = { type: "string", inner: { $ref: "#/t" } };
    // The reference object at depth 12 is still replaced; its target then lies beyond the cap.
    const at12 = resolveRefs({ t: target, x: nested(11, { $ref: "#/t" }) }) as any;
    expect(dig(at12.x, 11)).toBe(target);
    const at13 = resolveRefs({ t: target, x: nested(12, { $ref: "#/t" }) }) as any;
    expect(dig(at13.x, 12)).toEqual({ $ref: "#/t" });
  });

  it.each([
    ["a missing member", "#/nothing/here"],
    ["a step into a text", "#/t/type/more"],
    ["another file", "other.yaml#/t"],
    ["an escaped name", "#/paths/~1pets"],
  ])("returns the object unchanged for %s", (_, ref) => {
    const doc = { t: { type: "string" }, paths: { "/pets": {} }, x: { $ref: ref, extra: 1 } };
    expect((resolveRefs(doc) as any).x).toEqual({ $ref: ref, extra: 1 });
  });

  it("resolves array elements, keeps scalars and follows chains of references", () => {
    const doc = { a: { $ref: "#/b" }, b: { $ref: "#/c" }, c: [1, { $ref: "#/d" }], d: false };
    expect(resolveRefs(doc)).toEqual({ a: [1, false], b: [1, false], c: [1, false], d: false });
    expect(resolveRefs("text")).toBe("text");
    expect(lookUpRef({ a: { b: 0 } }, "#/a/b")).toBe(0);
  });

  it("resolves a large web of references without expanding what is never read", () => {
    const schemas: Record<string, unknown> = {};
    for (let i = 0; i < 200; i++) {
      const refs: Record<string, unknown> = {};
      for (let j = 1; j <= 5; j++) refs["p" + j] = { $ref: `#/s/S${(i + j) % 200}` };
      schemas["S" + i] = { type: "object", properties: refs };
    }
    const out = resolveRefs({ s: schemas, root: { $ref: "#/s/S0" } }) as any;
    expect(out.root.properties.p1.properties.p1.type).toBe("object");
    // An eager copy would hold about 5^12 nodes and never finish.
  });
});
