import "@/locales/i18n";
import { fireEvent, render, screen } from "@testing-library/react";
import { svgSizeLabel } from "./svgDocument";
import { SvgViewer } from "./SvgViewer";

describe("svgSizeLabel", () => {
  it.each([
    ['<svg viewBox="0 0 24 24">', "24 x 24"],
    ["<svg viewBox='0,0,10.5,3'>", "10.5 x 3"],
    ['<svg width="100px" height="50px">', "100 x 50"],
    ['<svg viewBox="0 0 24" width="7" height="8">', "7 x 8"],
    ['<svg stroke-width="3" width="auto" height="9"><rect width="4"/>', "4 x 9"],
    ['<svg width="10">', null],
  ])("%s gives %s", (svg, label) => {
    expect(svgSizeLabel(svg)).toBe(label);
  });
});

describe("SvgViewer", () => {
  it("runs nothing, starts in preview and clamps the zoom", () => {
    render(
      <SvgViewer content='<svg viewBox="0 0 24 24"><script>x()</script></svg>' fileName="i.svg" />,
    );
    expect(document.querySelector("iframe")!.getAttribute("sandbox")).toBe("");
    expect(screen.getByText("(24 x 24)")).toBeTruthy();
    const minus = screen.getByText("−");
    for (let i = 0; i < 4; i++) fireEvent.click(minus);
    expect(screen.getByText("10%")).toBeTruthy();
    const plus = screen.getByText("+");
    for (let i = 0; i < 30; i++) fireEvent.click(plus);
    expect(screen.getByText("500%")).toBeTruthy();
    fireEvent.click(screen.getByText("1:1"));
    expect(screen.getByText("100%")).toBeTruthy();
    fireEvent.click(screen.getByText("Code"));
    expect(document.querySelector("iframe")).toBeNull();
    expect(screen.queryByText("−")).toBeNull();
  });
});
