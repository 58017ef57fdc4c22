import { detectNfoKind, parseNfoXml } from "./nfo";

const art = (boxes: number) => "─".repeat(boxes) + "x".repeat(600 - boxes);

describe("detectNfoKind", () => {
  it.each([
    ["", "text"],
    ["   \n", "text"],
    ["<?xml version='1.0'?><a/>", "xml"],
    ["  <movie><title>T</title></movie>", "xml"],
    ["<Movie>", "xml"],
    ["<moviex>", "xml"], // still a tag
    ["<MsInfo>", "xml"],
    ["ï»¿<a>", "xml"],
    ["x\0<", "xml"],
    ["< ?xml", "xml"],
    ["< ? x m l", "xml"],
    ["a b c d e f g", "xml"], // six character-space pairs: wide text
    ["<3 love", "text"],
    ["Release notes", "text"],
    [art(20), "ascii-art"],
    [art(15), "text"],
    ["x".repeat(512) + "─".repeat(100), "text"], // only the first 512 characters count
    ["é".repeat(20) + "x".repeat(580), "ascii-art"],
  ])("classifies %j", (text, kind) => {
    expect(detectNfoKind(text)).toBe(kind);
  });
});

describe("parseNfoXml", () => {
  it("reads attributes, single tags first and repeated tags as arrays", () => {
    const xml = `\uFEFF<movie id="7"><actor>A</actor><title lang="en">T</title><actor>B</actor><year>1999</year><empty/></movie>`;
    const { name, value } = parseNfoXml(xml);
    expect(name).toBe("movie");
    expect(value).toEqual({
      "@id": "7",
      title: { "@lang": "en", "#text": "T" },
      year: "1999",
      empty: "",
      actor: ["A", "B"],
    });
    expect(Object.keys(value as object)).toEqual(["@id", "title", "year", "empty", "actor"]);
  });

  it("drops NUL characters and the spaces of wide text", () => {
    expect(parseNfoXml("<\0a\0>\0x\0<\0/\0a\0>\0").value).toBe("x");
    expect(parseNfoXml("< a > h e l l o w o r l d < / a >").value).toBe("helloworld");
  });

  it("fails with the parser's message on broken XML", () => {
    expect(() => parseNfoXml("<movie><title>")).toThrow();
  });
});
