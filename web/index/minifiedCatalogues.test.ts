import { minifyCatalogueModule } from "./minifiedCatalogues";

const module = (text: string) => `export default ${JSON.stringify(text)}`;

describe("minifyCatalogueModule", () => {
  it("writes the text without white space, parsing to the same tree", () => {
    const text =
      '{\n  "a": {\n    "b": "x \\"y\\" \\\\ z",\n    "c_one": "日本語 {{count}}"\n  }\n}\n';
    const out = minifyCatalogueModule(module(text) + ";");
    expect(out).toBe(module('{"a":{"b":"x \\"y\\" \\\\ z","c_one":"日本語 {{count}}"}}') + ";");
    const back = JSON.parse(/^export default (.*);$/s.exec(out!)![1]!) as string;
    expect(JSON.parse(back)).toEqual(JSON.parse(text));
  });

  it.each([
    ["a module of another shape", 'export const a = "{}";'],
    ["text that is no JSON", module("{ not json")],
  ])("leaves %s alone", (_, code) => {
    expect(minifyCatalogueModule(code)).toBeNull();
  });
});
