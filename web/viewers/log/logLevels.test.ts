import { detectLogLevel, LogIndex, parseLogLines } from "./logLevels";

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

describe("LogIndex", () => {
  // The level filter reads every line's level in one search of the whole text; each line must
  // still get the level it has alone.
  it.each([
    ["words at both ends of lines, CRLF and a lone CR", "ERROR\r\nx ERROR\r\r\nINFO\rWARN\n\nWARN"],
    ["no word boundary in digits or underscores", "5ERROR\nERROR_5\n_INFO\nINFO5 DEBUG\nx\n"],
    ["the leftmost word of several", "INFO then ERROR\nwarning: WARN\ninformation\ntrace TRACE\n"],
    ["no level anywhere", "plain\n\n\nlines"],
    ["a level on the last line only", "a\nb\nc fatal"],
    ["a single line feed", "\n"],
  ])("%s", (_, text) => {
    const expected = parseLogLines(text);
    const index = new LogIndex(text);
    expect(index.count).toBe(expected.length);
    for (const level of ["error", "warn", "info", "debug", "trace", "unknown"] as const) {
      expect(index.linesAt(level)).toEqual(
        expected.filter((line) => line.level === level).map((line) => line.lineNumber - 1),
      );
    }
  });
});
