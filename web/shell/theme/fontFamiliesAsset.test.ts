import { declaredFaceFamilies } from "./fontFamiliesAsset";

describe("declaredFaceFamilies", () => {
  it("reads the family of every face, quoted or not, and nothing from other rules", () => {
    const css =
      '@font-face{font-display:swap;font-family:"Roboto Mono";src:url(a.woff2)}' +
      "@font-face { font-family: 'Source Sans 3'; }@font-face{font-family:Oswald;font-weight:500}" +
      ".code{font-family:Menlo,monospace}";
    expect([...declaredFaceFamilies(css)]).toEqual(["roboto mono", "source sans 3", "oswald"]);
  });
});
