import { fireEvent, render, screen } from "@testing-library/react";
import { withScrollbarStyle } from "./frameDocument";
import { HtmlViewer } from "./HtmlViewer";

const colours = { track: "#111", thumb: "#222", thumbHover: "" };

describe("HTML frame document", () => {
  it.each([
    ["<p>hi</p>", /^<style>.*<\/style><p>hi<\/p>$/],
    [
      "<HTML lang=en><body>x</body></HTML>",
      /^<HTML lang=en><head><style>.*<\/style><\/head><body>/,
    ],
    ["<html><HEAD><title>t</title></HEAD></html>", /<title>t<\/title><style>.*<\/style><\/HEAD>/],
    ["<htmlx>", /^<style>/],
  ])("places the style for %s", (html, expected) => {
    expect(withScrollbarStyle(html, colours)).toMatch(expected);
  });

  it("adds nothing without track or thumb, falls back for the hover colour and never colours the canvas", () => {
    expect(withScrollbarStyle("<p/>", { ...colours, thumb: "" })).toBe("<p/>");
    const doc = withScrollbarStyle("x", colours);
    // A theme background without the matching text colour made dark-theme previews unreadable.
    expect(doc).toContain("html{scrollbar-color:#222 #111;}");
    expect(doc).not.toMatch(/html\{[^}]*background/);
    expect(doc).toContain("::-webkit-scrollbar-thumb:hover{background:#222;}");
    expect(withScrollbarStyle("x", { ...colours, track: "red</style><script>" })).not.toContain(
      "</style><script>",
    );
  });
});

describe("HtmlViewer", () => {
  it("keeps an empty sandbox until scripts are allowed, and never more than allow-scripts", () => {
    render(<HtmlViewer content="<p>x</p>" fileName="a.html" />);
    const frame = () => document.querySelector("iframe")!;
    expect(frame().getAttribute("sandbox")).toBe("");
    fireEvent.click(screen.getByRole("checkbox"));
    expect(frame().getAttribute("sandbox")).toBe("allow-scripts");
    expect(frame().getAttribute("title")).toBe("a.html");
  });

  it("shows only the frame in the preview pane, with the panel's permission", () => {
    const { rerender } = render(
      <HtmlViewer
        content="<p>x</p>"
        fileName="a.html"
        previewOnly
        allowScripts
        defaultAllowScripts={false}
      />,
    );
    expect(screen.queryByRole("checkbox")).toBeNull();
    expect(document.querySelector("iframe")!.getAttribute("sandbox")).toBe("allow-scripts");
    rerender(<HtmlViewer content="<p>x</p>" fileName="a.html" previewOnly defaultAllowScripts />);
    expect(document.querySelector("iframe")!.getAttribute("sandbox")).toBe("");
  });
});
