import { act, fireEvent, render, screen } from "@testing-library/react";
import { copyAll } from "../shared/copyTesting";
import { LogViewer } from "./LogViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const log = "INFO start\nERROR broke\nwarning: low\nplain line\nERROR again";

describe("LogViewer", () => {
  it("colours lines by level and filters to one level", () => {
    render(<LogViewer content={log} fileName="app.log" />);
    const levels = () =>
      [...document.querySelectorAll<HTMLElement>(".log-line")].map((l) => l.dataset.level);
    expect(levels()).toEqual(["info", "error", "warn", "unknown", "error"]);
    fireEvent.change(screen.getByLabelText("viewers.log.filterByLevel"), {
      target: { value: "error" },
    });
    expect(levels()).toEqual(["error", "error"]);
    expect([...document.querySelectorAll(".log-line")].map((l) => l.textContent)).toEqual([
      "2ERROR broke",
      "5ERROR again",
    ]);
  });

  it("draws only the lines in view of a long log", () => {
    const long = Array.from({ length: 50000 }, (_, i) => `INFO line ${i}`).join("\n");
    render(<LogViewer content={long} fileName="big.log" />);
    const drawn = document.querySelectorAll(".log-line").length;
    expect(drawn).toBeGreaterThan(10);
    expect(drawn).toBeLessThan(200);
  });

  it("copies every shown line however few are drawn: the file, or the lines of the level", () => {
    const long = Array.from({ length: 50000 }, (_, i) => `${i % 5 ? "INFO" : "ERROR"} line ${i}`);
    render(<LogViewer content={long.join("\r\n")} fileName="big.log" />);
    const copied = () => copyAll(document.querySelector(".log-lines")!);
    expect(copied()).toBe(long.join("\r\n"));
    fireEvent.change(screen.getByLabelText("viewers.log.filterByLevel"), {
      target: { value: "error" },
    });
    // The lines as drawn, one to a line of the copy.
    expect(copied()).toBe(long.filter((_, i) => i % 5 === 0).join("\n"));
  });

  it("draws a line longer than a row in rows of 1,000 characters, numbered on its first", () => {
    const long = "ERROR " + "x".repeat(2500);
    render(<LogViewer content={`INFO a\n${long}\nINFO b`} fileName="one-line.log" />);
    const rows = [...document.querySelectorAll<HTMLElement>(".log-line")].map((row) => [
      row.children[0].textContent,
      row.children[1].textContent,
      row.dataset.level,
    ]);
    expect(rows).toEqual([
      ["1", "INFO a", "info"],
      ["2", long.slice(0, 1000), "error"],
      ["", long.slice(1000, 2000), "error"],
      ["", long.slice(2000), "error"],
      ["3", "INFO b", "info"],
    ]);
  });

  it("prints every shown line, numbered, in a few blocks, and draws near the view again after", () => {
    const long = Array.from({ length: 20000 }, (_, i) => `${i % 5 ? "INFO" : "ERROR"} line ${i}`);
    long[7] = "ERROR " + "y".repeat(2500);
    render(<LogViewer content={long.join("\r\n")} fileName="big.log" />);
    const area = () => document.querySelector<HTMLElement>(".log-lines")!;
    const printed = () => {
      act(() => void window.dispatchEvent(new Event("beforeprint")));
      const blocks = area().querySelectorAll(".log-printed > span").length;
      const text = area().textContent!;
      act(() => void window.dispatchEvent(new Event("afterprint")));
      return { blocks, text };
    };
    const numbered = (keep: (i: number) => boolean) =>
      long
        .flatMap((line, i) => {
          if (!keep(i)) return [];
          const rows = line.match(/[^]{1,1000}/g)!;
          return rows.map((row, r) => `${r ? "     " : String(i + 1).padStart(5)}  ${row}\n`);
        })
        .join("");

    const all = printed();
    expect(all.text).toBe(numbered(() => true));
    expect(all.blocks).toBeGreaterThan(1);
    expect(all.blocks).toBeLessThan(100);
    expect(area().querySelectorAll(".log-line").length).toBeLessThan(200);

    fireEvent.change(screen.getByLabelText("viewers.log.filterByLevel"), {
      target: { value: "error" },
    });
    expect(printed().text).toBe(numbered((i) => i % 5 === 0 || i === 7));
  });
});
