import { decodeDataUrl } from "../shared/dataUrl";
import { clampPage, pageFromField, wheelZoom, zoomIn, zoomOut, zoomPercent } from "./pdfControls";

describe("the page field", () => {
  it.each([
    ["7", 3],
    ["2.9", 2],
    ["-3", 1],
    ["0", 1],
    [" 2 ", 2],
    ["2abc", 2],
    ["x", null],
    ["", null],
  ])("%j on a 3-page document goes to %s", (text, page) => {
    expect(pageFromField(text, 3)).toBe(page);
  });

  it("clamps pages to the document", () => {
    expect([clampPage(0, 3), clampPage(4, 3), clampPage(2, 3)]).toEqual([1, 3, 2]);
  });
});

describe("zoom", () => {
  it("steps by a quarter between 0.25 and 5", () => {
    expect([zoomOut(0.5), zoomOut(0.25), zoomIn(4.9), zoomIn(1)]).toEqual([0.25, 0.25, 5, 1.25]);
  });

  it("steps by a tenth per wheel event, down smaller, without drift", () => {
    let scale = 1;
    for (let i = 0; i < 3; i++) scale = wheelZoom(scale, -100);
    expect(scale).toBe(1.3);
    expect(wheelZoom(0.3, 120)).toBe(0.25);
    expect(wheelZoom(5, -1)).toBe(5);
  });

  it("shows a rounded percentage", () => {
    expect([zoomPercent(1), zoomPercent(0.25), zoomPercent(1.3)]).toEqual(["100%", "25%", "130%"]);
  });
});

describe("decodeDataUrl", () => {
  it("drops everything up to the first ;base64, and decodes the rest", () => {
    expect([...decodeDataUrl("data:application/pdf;base64,JVBERg==")]).toEqual([37, 80, 68, 70]);
    expect([...decodeDataUrl("JVBERg==")]).toEqual([37, 80, 68, 70]);
  });

  it("throws on text that is not Base64", () => {
    expect(() => decodeDataUrl("data:application/pdf;base64,@@not base64@@")).toThrow();
  });
});
