import { FORMAT_BY_VIEW_TYPE, FORMATS } from "./formats";
import type { FormatRecord } from "./formatRecord";

// Every record a format's folder exports, whatever the list holds.
const folders = import.meta.glob<Record<string, FormatRecord>>("../*/format.ts", { eager: true });
const exported = Object.entries(folders).flatMap(([file, records]) =>
  Object.values(records)
    .filter((r): r is FormatRecord => typeof r === "object" && r !== null && "viewType" in r)
    .map((record) => ({ folder: file.split("/")[1], record })),
);

describe("formats", () => {
  it("lists each record a format's folder exports, once", () => {
    expect(exported.length).toBeGreaterThan(20);
    for (const { folder, record } of exported) {
      expect([folder, FORMATS.filter((f) => f === record).length]).toEqual([folder, 1]);
    }
    // The list adds only the plain text that no format takes.
    expect(
      FORMATS.filter((f) => !exported.some((e) => e.record === f)).map((f) => f.viewType),
    ).toEqual(["text"]);
  });

  it("names each view type once, and finds each record by it", () => {
    const types = FORMATS.map((f) => f.viewType);
    expect(new Set(types).size).toBe(types.length);
    for (const f of FORMATS) expect(FORMAT_BY_VIEW_TYPE[f.viewType]).toBe(f);
  });

  it("gives a preview only to a text the editor opens", () => {
    for (const f of FORMATS) {
      if (f.preview !== null) expect([f.viewType, f.edits]).toEqual([f.viewType, true]);
    }
  });
});
