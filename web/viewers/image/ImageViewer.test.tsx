import { fireEvent, render, screen } from "@testing-library/react";
import { ImageViewer } from "./ImageViewer";

describe("ImageViewer", () => {
  it("zooms with Ctrl and the wheel within its limits; the plain wheel scrolls", () => {
    render(<ImageViewer src="data:image/png;base64,AAAA" fileName="a.png" />);
    const stage = screen.getByTestId("image-stage");
    for (let i = 0; i < 12; i++) fireEvent.wheel(stage, { deltaY: 100, ctrlKey: true });
    expect(screen.getByTitle("Reset zoom").textContent).toBe("10%");
    const plain = new WheelEvent("wheel", { deltaY: 100, bubbles: true, cancelable: true });
    stage.dispatchEvent(plain);
    expect(plain.defaultPrevented).toBe(false);
    const zoomed = new WheelEvent("wheel", {
      deltaY: -100,
      ctrlKey: true,
      bubbles: true,
      cancelable: true,
    });
    stage.dispatchEvent(zoomed);
    expect(zoomed.defaultPrevented).toBe(true);
  });

  it("shows the natural size after loading and the fixed text when loading fails", () => {
    render(<ImageViewer src="data:image/png;base64,AAAA" fileName="a.png" />);
    const img = document.querySelector("img")!;
    Object.defineProperty(img, "naturalWidth", { value: 640 });
    Object.defineProperty(img, "naturalHeight", { value: 480 });
    fireEvent.load(img);
    expect(screen.getByText(/640 x 480px/)).toBeTruthy();
    fireEvent.error(img);
    expect(screen.getByText("Failed to load image")).toBeTruthy();
    expect(screen.getByText("a.png")).toBeTruthy();
  });
});
