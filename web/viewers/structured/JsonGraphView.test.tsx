import { act, fireEvent, render, screen } from "@testing-library/react";
import { topLevelNodes } from "./dataTree";
import { fitRect } from "./graphViewport";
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

  it.each([
    // a small graph is centred at the fit's cap
    [{ x: 0, y: 0, width: 100, height: 100 }, 1.2, 1.08, { x: 346, y: 246 }],
    // a huge one stops at the smallest scale and shows its top-left corner, where the root is
    [{ x: 0, y: 0, width: 90_000, height: 900_000 }, 1.2, 0.15, { x: -0, y: -0 }],
    // a focused subtree too tall for the view keeps its top in view, centred across
    [{ x: 1000, y: 5000, width: 400, height: 90_000 }, 1.5, 0.15, { x: 220, y: -750 }],
  ])("fits %o within the zoom range", (rect, cap, scale, pan) => {
    const placed = fitRect(rect, { width: 800, height: 600 }, cap);
    expect(placed.scale).toBeCloseTo(scale);
    expect(placed.pan.x).toBeCloseTo(pan.x);
    expect(placed.pan.y).toBeCloseTo(pan.y);
  });

  it("fits a large document at 15 % with its root drawn", () => {
    vi.useFakeTimers();
    const size = (value: number) => ({ configurable: true, get: () => value });
    Object.defineProperty(HTMLElement.prototype, "clientWidth", size(800));
    Object.defineProperty(HTMLElement.prototype, "clientHeight", size(600));
    try {
      const big = Object.fromEntries(Array.from({ length: 3000 }, (_, i) => [`k${i}`, { v: i }]));
      render(<JsonGraphView data={topLevelNodes(big)} />);
      act(() => vi.advanceTimersByTime(60));
      expect(document.querySelector(".graph-zoom")!.textContent).toBe("15%");
      expect(document.querySelector('[data-box-id="n0"]')).not.toBeNull();
    } finally {
      delete (HTMLElement.prototype as { clientWidth?: number }).clientWidth;
      delete (HTMLElement.prototype as { clientHeight?: number }).clientHeight;
      vi.useRealTimers();
    }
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
