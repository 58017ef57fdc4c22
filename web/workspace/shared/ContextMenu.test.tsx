import { cleanup, fireEvent, render } from "@testing-library/react";
import { ContextMenu, clampMenuPosition } from "./ContextMenu";

afterEach(cleanup);

describe("ContextMenu", () => {
  it("stays 4 px inside the window near its bottom-right corner", () => {
    expect(clampMenuPosition(100, 80, 200, 150, 1000, 800)).toEqual({ left: 100, top: 80 });
    expect(clampMenuPosition(900, 700, 200, 150, 1000, 800)).toEqual({ left: 796, top: 646 });
  });

  it("runs enabled items, ignores disabled ones, and closes on the backdrop", () => {
    const onClose = vi.fn();
    const run = vi.fn();
    const never = vi.fn();
    render(
      <ContextMenu
        x={5}
        y={5}
        onClose={onClose}
        items={[
          { label: "Go", action: run },
          "separator",
          { label: "No", action: never, disabled: true },
        ]}
      />,
    );
    const items = document.querySelectorAll(".context-menu-item");
    fireEvent.click(items[1]);
    expect([never.mock.calls.length, onClose.mock.calls.length]).toEqual([0, 0]);
    fireEvent.click(items[0]);
    expect([run.mock.calls.length, onClose.mock.calls.length]).toEqual([1, 1]);
    fireEvent.contextMenu(document.querySelector(".context-menu-backdrop")!);
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(document.querySelectorAll(".context-menu-separator")).toHaveLength(1);
  });
});
