import { Suspense } from "react";
import { act, cleanup, render, screen } from "@testing-library/react";

vi.mock("@/workspace/home/HomeScreen", () => ({ HomeScreen: () => null }));
vi.mock("@/workspace/layout/MainLayout", () => ({
  MainLayout: () => <div data-testid="workspace" />,
}));

afterEach(cleanup);

describe("the main layout's own script", () => {
  it("is fetched once and, once in, drawn in the first render without a placeholder", async () => {
    const { loadMainLayout, MainLayout } = await import("./workspaceSeam");
    const first = loadMainLayout();
    expect(loadMainLayout()).toBe(first);
    await act(async () => {
      await first;
    });
    render(
      <Suspense fallback={<div data-testid="placeholder" />}>
        <MainLayout />
      </Suspense>,
    );
    expect(screen.queryByTestId("placeholder")).toBeNull();
    expect(screen.getByTestId("workspace")).toBeTruthy();
  });
});
