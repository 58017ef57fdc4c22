import { parseBibtex, serializeBibtex, setBibField } from "./bibtex";

const bib = `Some preamble text.
@String{acm = "ACM"}
@Article{knuth84,
  Title = {Literate {P}rogramming},
  author = "Donald Knuth",
  year = 1984,
  journal = acm,
  note = {first}, note = {second}
}

@book{ lamport94 ,title={LaTeX}}
@misc{bare}
@misc{mail, author = {A}, email = {a@b.org}, year = {2001}}
`;

describe("parseBibtex", () => {
  const entries = parseBibtex(bib);

  it("reads entries with lower-case types and field names and skips macros", () => {
    expect(entries[0]).toEqual({
      type: "article",
      key: "knuth84",
      fields: {
        title: "Literate {P}rogramming",
        author: "Donald Knuth",
        year: "1984",
        note: "second",
      },
    });
    expect(entries[1]).toEqual({ type: "book", key: "lamport94", fields: { title: "LaTeX" } });
  });

  it("does not let an entry without fields swallow the next one", () => {
    expect(entries.map((e) => e.key)).toEqual(["knuth84", "lamport94", "mail"]);
  });

  it("cuts an entry at an @ inside a value", () => {
    // The body ends at the last "}" before the "@", which leaves "{A" unclosed.
    expect(entries[2]).toEqual({ type: "misc", key: "mail", fields: {} });
  });

  it("keeps a field named __proto__ as a field", () => {
    const [entry] = parseBibtex("@misc{k, __proto__ = {x}}");
    expect(Object.keys(entry.fields)).toEqual(["__proto__"]);
  });
});

describe("serializeBibtex", () => {
  it("writes every value in braces", () => {
    expect(serializeBibtex(parseBibtex(bib).slice(0, 2))).toBe(
      "@article{knuth84,\n  title = {Literate {P}rogramming},\n  author = {Donald Knuth},\n  year = {1984},\n  note = {second}\n}\n\n@book{lamport94,\n  title = {LaTeX}\n}",
    );
  });

  it("sets a field on every entry with the key", () => {
    const entries = [...parseBibtex("@a{k, x={1}}\n@b{k, y={2}}\n@c{j, x={3}}")];
    const edited = setBibField(entries, "k", "x", "9");
    expect(edited.map((e) => ({ ...e.fields }))).toEqual([
      { x: "9" },
      { y: "2", x: "9" },
      { x: "3" },
    ]);
  });
});
