import { documentFrameStyle, documentMaxWidth } from "./documentMeasures";

describe("document measures", () => {
  it.each([
    ["compact", 100, { padding: "0.75rem" }],
    ["wide", 125, { padding: "2.5rem", zoom: "125%" }],
    ["unknown", 90, { padding: "1.5rem", zoom: "90%" }],
  ])("frames %s padding at %i %%", (padding, zoom, style) => {
    expect(documentFrameStyle(padding, zoom)).toEqual(style);
  });

  it("limits the column by name, unknown names as lg", () => {
    expect(["sm", "full", "toString"].map(documentMaxWidth)).toEqual(["36rem", "none", "56rem"]);
  });
});
