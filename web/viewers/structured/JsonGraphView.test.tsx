import { fireEvent, render, screen } from "@testing-library/react";
import { topLevelNodes } from "./dataTree";
import { JsonGraphView } from "./JsonGraphView";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

describe("JsonGraphView", () => {
  const data = topLevelNodes({ a: { x: 1 }, b: [1, 2] });

  it("keeps the zoom between 15 % and 250 %", () => {
    render(<JsonGraphView data={data} />);
    const zoom = () => document.querySelector(".graph-zoom")!.textContent;
    expect(zoom()).toBe("100%");
    for (let i = 0; i < 6; i++) fireEvent.click(screen.getByText("−"));
    expect(zoom()).toBe("15%");
    for (let i = 0; i < 15; i++) fireEvent.click(screen.getByText("+"));
    expect(zoom()).toBe("240%");
    fireEvent.wheel(screen.getByTestId("graph-canvas"), { deltaY: -1 });
    fireEvent.wheel(screen.getByTestId("graph-canvas"), { deltaY: -1 });
    expect(zoom()).toBe("250%");
  });

  it("collapses every box to its header and expands them again", () => {
    render(<JsonGraphView data={data} />);
    const heights = () =>
      [...document.querySelectorAll<HTMLElement>(".graph-box")].map((box) => box.style.height);
    expect(heights()).toEqual(["86px", "60px", "86px"]);
    fireEvent.click(screen.getByTitle("viewers.json.collapseAll"));
    expect(heights()).toEqual(["30px", "30px", "30px"]);
    fireEvent.click(screen.getByTitle("viewers.json.expandAll"));
    expect(heights()).toEqual(["86px", "60px", "86px"]);
  });
});
