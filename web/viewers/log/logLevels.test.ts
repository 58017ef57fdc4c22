import { detectLogLevel, parseLogLines } from "./logLevels";

describe("detectLogLevel", () => {
  it.each([
    ["2024 ERROR failed", "error"],
    ["[fatal] x", "error"],
    ["CRIT: disk", "error"],
    ["critical path", "error"],
    ["warning: low", "warn"],
    ["WARN x", "warn"],
    ["INFO started, then ERROR", "info"],
    ["debug: x", "debug"],
    ["Trace x", "trace"],
    ["VERBOSE x", "trace"],
    ["information only", "unknown"],
    ["ERROR_CODE=5", "unknown"],
    ["errors everywhere", "unknown"],
    ["", "unknown"],
  ])("%j is %s", (line, level) => {
    expect(detectLogLevel(line)).toBe(level);
  });
});

describe("parseLogLines", () => {
  it("numbers lines from 1 and drops carriage returns", () => {
    expect(parseLogLines("INFO a\r\nERROR b")).toEqual([
      { lineNumber: 1, text: "INFO a", level: "info" },
      { lineNumber: 2, text: "ERROR b", level: "error" },
    ]);
  });
});
