import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { AppErrorBoundary } from "./AppErrorBoundary";
import { errorReportText } from "./errorReport";

const html = readFileSync(resolve(__dirname, "../index.html"), "utf8");
const prePaint = /<script id="pre-paint-theme">([\s\S]*?)<\/script>/.exec(html)![1];

function runPrePaint(stored: string | null, systemDark: boolean) {
  document.documentElement.className = "";
  if (stored !== null) localStorage.setItem("tavin-settings", stored);
  window.matchMedia = ((query: string) => ({
    matches: systemDark && query.includes("dark"),
  })) as unknown as typeof window.matchMedia;
  new Function(prePaint)();
  return document.documentElement.classList.contains("dark");
}

describe("pre-paint theme script", () => {
  it.each([
    ["nothing stored", null, true, false],
    ["dark", '{"state":{"themeMode":"dark"},"version":21}', false, true],
    ["light", '{"state":{"themeMode":"light"},"version":21}', true, false],
    ["system, dark system", '{"state":{"themeMode":"system"}}', true, true],
    ["system, light system", '{"state":{"themeMode":"system"}}', false, false],
    ["unparsable", "{not json", true, false],
    ["no state", '{"version":21}', true, false],
  ])("%s", (_name, stored, systemDark, dark) => {
    expect(runPrePaint(stored, systemDark)).toBe(dark);
  });

  it("runs in the head before the page's module script", () => {
    const head = html.slice(0, html.indexOf("</head>"));
    expect(head.indexOf('id="pre-paint-theme"')).toBeLessThan(head.indexOf('type="module"'));
    expect(html).toMatch(/<body>\s*<div id="root"><\/div>\s*<\/body>/);
  });
});

describe("error report", () => {
  it("joins the three parts and keeps empty ones", () => {
    expect(errorReportText({ message: "boom", stack: "at x" }, "in AppRoot")).toBe(
      "Error: boom\n\nStack:\nat x\n\nComponent Stack:\nin AppRoot",
    );
    expect(errorReportText({ message: "" }, null)).toBe("Error: Unknown error\n\n");
    expect(errorReportText(null)).toBe("Error: Unknown error\n\n");
  });
});

describe("AppErrorBoundary", () => {
  afterEach(cleanup);

  it("replaces the page after a render failure and copies the details", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const writeText = vi.fn(async () => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    function Broken(): never {
      throw new Error("render failed");
    }
    render(
      <AppErrorBoundary>
        <Broken />
      </AppErrorBoundary>,
    );
    expect(screen.getByText("Something went wrong")).toBeTruthy();
    expect(screen.getByText("Reload app")).toBeTruthy();
    fireEvent.click(screen.getByText("Copy error details"));
    await screen.findByText("Copied!");
    const copied = (writeText.mock.calls[0] as unknown as [string])[0];
    expect(copied.startsWith("Error: render failed\n\nStack:\n")).toBe(true);
    expect(copied).toContain("\nComponent Stack:\n");
    expect(console.error).toHaveBeenCalledWith(
      "[AppErrorBoundary]",
      expect.any(Error),
      expect.anything(),
    );
  });
});
