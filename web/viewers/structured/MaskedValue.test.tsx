import { fireEvent, render, screen } from "@testing-library/react";
import { MaskedValue } from "./MaskedValue";

describe("MaskedValue", () => {
  it.each([
    ["abc", 6],
    ["abcdefghij", 10],
    ["x".repeat(40), 16],
  ])("hides %j behind %i dots", (raw, dots) => {
    render(
      <MaskedValue isMasked rawValue={raw}>
        <b>{raw}</b>
      </MaskedValue>,
    );
    expect(document.querySelector(".masked-dots")!.textContent).toBe("•".repeat(dots));
  });

  it("shows the real value while the pointer rests on it, and the rendered value unmasked", () => {
    const { rerender } = render(
      <MaskedValue isMasked rawValue="hunter22">
        <b>rendered</b>
      </MaskedValue>,
    );
    const masked = document.querySelector(".masked-value")!;
    fireEvent.mouseEnter(masked);
    expect(masked.textContent).toBe("hunter22");
    fireEvent.mouseLeave(masked);
    expect(masked.textContent).not.toContain("hunter22");
    rerender(
      <MaskedValue isMasked={false} rawValue="hunter22">
        <b>rendered</b>
      </MaskedValue>,
    );
    expect(screen.getByText("rendered").tagName).toBe("B");
  });
});
