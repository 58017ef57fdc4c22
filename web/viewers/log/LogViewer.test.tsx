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
