import { detectOpenApi, sniffTextKind } from "./contentTests";

describe("detectOpenApi", () => {
  it.each([
    ['{"openapi": "3.1.0", "info": {}}', "json", true],
    ['{ "swagger" :"2.0", "paths": {} }', "JSON", true],
    ['{"swagger": "2.01"}', "json", false],
    ['{"openapi":"2.0"}', "json", false],
    ['{"a":"3."}', "json", false],
    ['{"openapi":"3"}', "json", false],
    ["openapi: 3.0.3\ninfo: {}", "yaml", true],
    ["  openapi: '3.1.0'\ninfo: {}", "yml", true],
    ['swagger: "2.0"\npaths: {}', "yaml", true],
    ["openapi: 3.0.3\ninfo: {}", "txt", false],
  ])("%j (%s) → %s", (content, ext, expected) => {
    expect(detectOpenApi(content, ext)).toBe(expected);
  });

  it("needs ten characters", () => {
    expect(detectOpenApi('{"openapi"', "json")).toBe(false);
    expect(detectOpenApi("openapi:3.", "yaml")).toBe(true);
  });

  it("reads only the head of the text", () => {
    const late = `{${" ".repeat(500)}"openapi": "3.0.0"}`;
    expect(detectOpenApi(late, "json")).toBe(false);
    const tenth = `${"a: 1\n".repeat(9)}openapi: 3.0.0\n`;
    const eleventh = `${"a: 1\n".repeat(10)}openapi: 3.0.0\n`;
    expect(detectOpenApi(tenth, "yaml")).toBe(true);
    expect(detectOpenApi(eleventh, "yaml")).toBe(false);
  });
});

describe("sniffTextKind", () => {
  const indented = (n: number) => Array.from({ length: n }, (_, i) => `  key${i}: value`);
  it.each([
    ["", "text"],
    [" \n\t ", "text"],
    ['\n\n  {"a": [1, 2]}\n', "json"],
    ["[1, 2", "text"],
    ['<?xml version="1.0"?><a/>', "code"],
    ["<!DOCTYPE html>", "code"],
    ["<div>", "code"],
    ["< not markup", "text"],
    ["This is bash.info, produced by makeinfo.\n\nname: x", "text"],
    ["File: coreutils.info,  Node: Top\n\nkey = value", "text"],
    ["[section]\nkey=value", "ini"],
    ["name = demo", "ini"],
    [["top: 1", ...indented(3)].join("\n"), "ini"],
    [["top: 1", ...indented(4)].join("\n"), "yaml"],
    [["list:", "  - a", "  - b", "  - c"].join("\n"), "yaml"],
    [["Settings", ...indented(3)].join("\n"), "yaml"],
    [["Settings", ...indented(2)].join("\n"), "text"],
    // The head starts without the leading blanks, so the first line is a top-level key there.
    [indented(3).join("\n"), "ini"],
    ["Just some words\nand more words.", "text"],
  ])("%j → %s", (content, expected) => {
    expect(sniffTextKind(content)).toBe(expected);
  });

  it("counts only the first fifteen lines as indented", () => {
    const text = [...Array.from({ length: 13 }, () => "plain"), ...indented(5)].join("\n");
    expect(sniffTextKind(text)).toBe("text");
  });
});
