import { act, render } from "@testing-library/react";
import { LoadingPlaceholder } from "./LoadingPlaceholder";

afterEach(() => vi.useRealTimers());

describe("LoadingPlaceholder", () => {
  it("shows nothing for a second, then the fixed text, and leaves no timer behind", () => {
    vi.useFakeTimers();
    const { container, unmount } = render(<LoadingPlaceholder />);
    act(() => vi.advanceTimersByTime(999));
    expect(container.textContent).toBe("");
    act(() => vi.advanceTimersByTime(1));
    expect(container.textContent).toBe("Loading...");
    unmount();
    const quick = render(<LoadingPlaceholder />);
    quick.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
