import {
  cellKind,
  executionCount,
  joinText,
  kernelLabel,
  notebookCells,
  notebookLanguage,
  outputView,
  parseNotebook,
  stripColourCodes,
} from "./notebook";

describe("reading a notebook", () => {
  it("parses JSON, reporting the parser's message or none for null", () => {
    expect(parseNotebook('{"cells": []}')).toEqual({ ok: true, notebook: { cells: [] } });
    const broken = parseNotebook("{oops");
    expect(broken.ok).toBe(false);
    expect(!broken.ok && broken.message).toMatch(/JSON/);
    expect(parseNotebook("null")).toEqual({ ok: false, message: null });
  });

  it.each<[string, unknown, string, string]>([
    ["no metadata", {}, "python", "python"],
    [
      "empty names",
      { metadata: { language_info: { name: "" }, kernelspec: { language: "" } } },
      "python",
      "python",
    ],
    [
      "language_info first",
      { metadata: { language_info: { name: "julia" }, kernelspec: { language: "r" } } },
      "julia",
      "julia",
    ],
    [
      "kernelspec second",
      { metadata: { kernelspec: { language: "r", display_name: "R 4.3" } } },
      "r",
      "R 4.3",
    ],
  ])("takes the language and kernel label from %s", (_, notebook, language, label) => {
    expect(notebookLanguage(notebook as Record<string, unknown>)).toBe(language);
    expect(kernelLabel(notebook as Record<string, unknown>)).toBe(label);
  });

  it("reads cells, their kinds, sources and execution counts", () => {
    expect(() => notebookCells({ nbformat: 4 })).toThrow();
    expect(cellKind({ cell_type: "markdown" })).toBe("markdown");
    expect(cellKind({ cell_type: "code" })).toBe("code");
    expect(cellKind({ cell_type: "heading" })).toBe("raw");
    expect(joinText(["a = 1\n", "b = 2"])).toBe("a = 1\nb = 2");
    expect(joinText(undefined)).toBe("");
    expect([0, 7, null, undefined, "3"].map((n) => executionCount({ execution_count: n }))).toEqual(
      [0, 7, null, null, null],
    );
  });
});

describe("outputView", () => {
  const png = "iVBORw0KGgo=";
  it.each<[string, Record<string, unknown>, unknown]>([
    [
      "an image beats plain text",
      { output_type: "display_data", data: { "image/png": [png, "\n"], "text/plain": "<Figure>" } },
      { kind: "image", src: `data:image/png;base64,${png}` },
    ],
    [
      "PNG before JPEG",
      { data: { "image/jpeg": "j", "image/png": "p" } },
      { kind: "image", src: "data:image/png;base64,p" },
    ],
    [
      "an image beats HTML",
      { data: { "text/html": "<b>x</b>", "image/jpeg": " jpg " } },
      { kind: "image", src: "data:image/jpeg;base64,jpg" },
    ],
    [
      "HTML beats plain text, joined without separator",
      { data: { "text/html": ["<table>", "</table>"], "text/plain": "df" } },
      { kind: "html", html: "<table></table>" },
    ],
    [
      "SVG is not drawn: plain text instead",
      { data: { "image/svg+xml": "<svg onload=x>", "text/plain": "<svg>" } },
      { kind: "text", text: "<svg>" },
    ],
    [
      "a stream's text without colour codes",
      { output_type: "stream", name: "stdout", text: ["\u001b[1;31mred\u001b[0m\n", "done"] },
      { kind: "text", text: "red\ndone" },
    ],
    ["nothing to show", { output_type: "display_data", data: {} }, { kind: "none" }],
    [
      "an error's traceback without colour codes",
      {
        output_type: "error",
        ename: "E",
        evalue: "v",
        traceback: ["\u001b[0;31mE\u001b[0m: v", "line 2"],
      },
      { kind: "error", text: "E: v\nline 2" },
    ],
    [
      "other escape sequences stay",
      { output_type: "error", traceback: ["\u001b[2Kcleared"] },
      { kind: "error", text: "\u001b[2Kcleared" },
    ],
    [
      "an error without traceback",
      {
        output_type: "error",
        ename: "ZeroDivisionError",
        evalue: "division by zero",
        traceback: [],
      },
      { kind: "error", text: "ZeroDivisionError: division by zero" },
    ],
  ])("%s", (_, output, expected) => {
    expect(outputView(output)).toEqual(expected);
  });

  it("strips only colour and style codes", () => {
    expect(stripColourCodes("\u001b[38;5;208mx\u001b[m\u001b[1A")).toBe("x\u001b[1A");
  });
});
