import { editBibField, parseBibtex, readBibtex, shownBibValue } from "./bibtex";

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

  it("reads entries with lower-case types and field names, macro fields by their name", () => {
    expect(entries[0]).toEqual({
      type: "article",
      key: "knuth84",
      fields: {
        title: "Literate {P}rogramming",
        author: "Donald Knuth",
        year: "1984",
        journal: "acm",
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

describe("shownBibValue", () => {
  it("drops protecting braces but shows expressions as written", () => {
    const [entry] = readBibtex('@a{k, t = {A {B}ook}, m = jan # " 1"}');
    expect(shownBibValue(entry.fields.t, entry.sources.t.form)).toBe("A Book");
    expect(shownBibValue(entry.fields.m, entry.sources.m.form)).toBe('jan # " 1"');
  });
});

const refs = `@String{acm = "ACM"}
@Comment{ kept as it is }
@Article{knuth84,
  Title = {Literate {P}rogramming},
  author = "Donald Knuth",
  year = 1984,
  publisher = acm,
  month = jan # " 1",
}
`;
const crlf = refs.replaceAll("\n", "\r\n");

describe("editBibField changes only the edited value", () => {
  it.each<[string, string, string, string, string, string]>([
    [
      "braces",
      refs,
      "title",
      "Literate {P}rogramming 2",
      "{Literate {P}rogramming}",
      "{Literate {P}rogramming 2}",
    ],
    ["braces, CRLF", crlf, "title", "T", "{Literate {P}rogramming}", "{T}"],
    ["quotes", refs, "author", "D. E. Knuth", '"Donald Knuth"', '"D. E. Knuth"'],
    ["a quote inside quotes", refs, "author", 'say "hi"', '"Donald Knuth"', '"say {"}hi{"}"'],
    ["a number", refs, "year", "1986", "1984", "1986"],
    ["a number given words", refs, "year", "in press", "1984", "{in press}"],
    ["a macro given a macro", refs, "publisher", "ieee", "= acm", "= ieee"],
    ["a macro given words", refs, "publisher", "ACM Press", "= acm", "= {ACM Press}"],
    ["an expression", refs, "month", 'feb # " 2"', 'jan # " 1"', 'feb # " 2"'],
  ])("%s", (_name, content, field, text, before, after) => {
    const at = content.indexOf(before);
    expect(editBibField(content, "knuth84", field, text)).toBe(
      content.slice(0, at) + after + content.slice(at + before.length),
    );
  });

  it("adds a missing field to another entry of the same key, in its style", () => {
    const text = "@a{k,\r\n\tx = {1}\r\n}\r\n@b{k, y = {2},}";
    expect(editBibField(text, "k", "x", "9")).toBe(
      "@a{k,\r\n\tx = {9}\r\n}\r\n@b{k, y = {2},\r\n  x = {9},}",
    );
  });

  it("keeps a file without a final line end as it is", () => {
    expect(editBibField("@misc{k, note = {a}}", "k", "note", "b")).toBe("@misc{k, note = {b}}");
  });

  it("writes nothing for an unchanged value and refuses unbalanced braces", () => {
    expect(editBibField(refs, "knuth84", "year", "1984")).toBeNull();
    expect(() => editBibField(refs, "knuth84", "title", "a } b")).toThrow("unbalanced");
  });
});
