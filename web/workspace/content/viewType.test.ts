import { emptyViewTypeMemory, hasLongLine, resolveViewType } from "./viewType";

const OPENAPI = '{"openapi": "3.1.0", "paths": {}}';

describe("resolveViewType", () => {
  it("is markdown without a tab and the registry's type otherwise", () => {
    const memory = emptyViewTypeMemory();
    expect(resolveViewType(null, "", memory)).toBe("markdown");
    expect(resolveViewType({ id: "/a.rs", name: "a.rs" }, "fn main(){}", memory)).toBe("code");
    expect(resolveViewType({ id: "/README", name: "README" }, "hi", memory)).toBe("text");
  });

  it("keeps a tab OpenAPI after an edit removes the declaration, until another tab is shown", () => {
    const memory = emptyViewTypeMemory();
    const tab = { id: "/api.json", name: "api.json" };
    expect(resolveViewType(tab, OPENAPI, memory)).toBe("openapi");
    expect(resolveViewType(tab, '{"paths": {}}', memory)).toBe("openapi");
    expect(resolveViewType(tab, "", memory)).toBe("openapi");
    expect(resolveViewType({ id: "/b.json", name: "b.json" }, "{}", memory)).toBe("json");
    expect(resolveViewType(tab, '{"paths": {}}', memory)).toBe("json");
  });

  it("remembers the sniffed kind of an .info tab, and an empty unsniffed one stays info", () => {
    const memory = emptyViewTypeMemory();
    const tab = { id: "/x.info", name: "x.info" };
    expect(resolveViewType(tab, "[core]\na=1", memory)).toBe("ini");
    expect(resolveViewType(tab, "", memory)).toBe("ini");
    expect(resolveViewType({ id: "/a.md", name: "a.md" }, "# A", memory)).toBe("markdown");
    expect(resolveViewType(tab, "", memory)).toBe("info");
    expect(resolveViewType({ id: "/y.info", name: "y.info" }, "", memory)).toBe("info");
  });
});

describe("hasLongLine", () => {
  // A line of exactly the limit is short; one character more is long, wherever it stands.
  it.each([
    ["", false],
    ["aaaa", false],
    ["aaaaa", true],
    ["aaaa\naaaa\n\naaaa", false],
    ["aaaa\naaaaa\naaaa", true],
    ["a\naaaa\r\naa", true],
    ["aa\naa\naa\naa\naaaaa", true],
    ["aa\naa\naa\naa\naaaa", false],
    ["\n\n\n\n\n\n\n\naaaaa\n", true],
    ["aaaaa\n", true],
  ])("tells a line over 4 characters in %j: %s", (text, long) => {
    expect(hasLongLine(text, 4)).toBe(long);
  });
});
