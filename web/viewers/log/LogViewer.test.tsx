import { fireEvent, render, screen } from "@testing-library/react";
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
    const copied = () => {
      const area = document.querySelector(".log-lines")!;
      document.getSelection()!.selectAllChildren(area);
      const data = new Map<string, string>();
      const copy = new Event("copy", { bubbles: true, cancelable: true });
      Object.defineProperty(copy, "clipboardData", {
        value: { setData: (type: string, value: string) => data.set(type, value) },
      });
      area.dispatchEvent(copy);
      return data.get("text/plain");
    };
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
});
