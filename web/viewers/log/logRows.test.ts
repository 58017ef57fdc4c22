import { LogIndex } from "./logLevels";
import { logRows } from "./logRows";

describe("logRows", () => {
  const rowsOf = (text: string, shown: number[], rowChars: number) => {
    const rows = logRows(
      new LogIndex(text),
      { length: shown.length, at: (i) => shown[i] },
      rowChars,
    );
    return Array.from({ length: rows.count }, (_, r) => [
      rows.line(r),
      rows.first(r),
      rows.text(r),
    ]);
  };

  it("keeps short lines one row each, and cuts a long shown line without its CR", () => {
    expect(rowsOf("ab\ncdefg\r\nh", [0, 1, 2], 10)).toEqual([
      [0, true, "ab"],
      [1, true, "cdefg"],
      [2, true, "h"],
    ]);
    expect(rowsOf("ab\ncdefg\r\nh", [1, 2], 2)).toEqual([
      [1, true, "cd"],
      [1, false, "ef"],
      [1, false, "g"],
      [2, true, "h"],
    ]);
  });

  it("never cuts inside a surrogate pair", () => {
    const rows = rowsOf("a\u{1F600}\u{1F600}b", [0], 2);
    expect(rows.map((row) => row[2])).toEqual(["a\u{1F600}", "\u{1F600}", "b"]);
  });
});
