import { fireEvent, render, screen } from "@testing-library/react";
import { useAppStore } from "@/shell/stores/appStore";
import { resetStores } from "@/workspace/testStores";
import { splitRatioAt } from "@/workspace/content/SplitHandle";

vi.mock("@/workspace/sidebar/Sidebar", () => ({ Sidebar: () => <div className="fake-sidebar" /> }));
vi.mock("@/workspace/content/ContentPanel", () => ({
  ContentPanel: () => <div className="fake-panel" />,
}));

const { MainLayout } = await import("./MainLayout");

beforeEach(resetStores);

function layoutAt(left: number) {
  const el = document.querySelector(".main-layout") as HTMLElement;
  el.getBoundingClientRect = () => ({ left, top: 0, width: 1000, height: 600 }) as DOMRect;
  return el;
}

describe("MainLayout", () => {
  it("drags the sidebar width within 200 to 500 px until the pointer leaves", () => {
    render(<MainLayout />);
    const el = layoutAt(10);
    fireEvent.mouseDown(document.querySelector(".sidebar-handle")!);
    fireEvent.mouseMove(el, { clientX: 310 });
    expect(useAppStore.getState().sidebarWidth).toBe(300);
    fireEvent.mouseMove(el, { clientX: 100 });
    expect(useAppStore.getState().sidebarWidth).toBe(200);
    fireEvent.mouseMove(el, { clientX: 900 });
    expect(useAppStore.getState().sidebarWidth).toBe(500);
    fireEvent.mouseLeave(el);
    fireEvent.mouseMove(el, { clientX: 410 });
    expect(useAppStore.getState().sidebarWidth).toBe(500);
  });

  it("shows the rail when collapsed; its tools open their tab and expand the sidebar", () => {
    useAppStore.setState({ sidebarCollapsed: true });
    render(<MainLayout />);
    expect(document.querySelector(".fake-sidebar")).toBeNull();
    fireEvent.click(screen.getByTitle("Settings"));
    expect(useAppStore.getState()).toMatchObject({
      activeTabId: "__settings__",
      sidebarCollapsed: false,
    });
    expect(document.querySelector(".fake-sidebar")).not.toBeNull();
  });
});

describe("the split ratio", () => {
  it.each([
    [550, 0.5],
    [10, 0.2],
    [990, 0.8],
  ])("at x %d is %d", (x, ratio) => {
    expect(splitRatioAt(x, { left: 50, width: 1000 })).toBeCloseTo(ratio);
  });
});
