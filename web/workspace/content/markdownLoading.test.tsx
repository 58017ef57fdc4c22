import { act, render, screen } from "@testing-library/react";
import { useAppStore } from "@/shell/stores/appStore";
import { fileTab, resetStores } from "@/workspace/testStores";

// The renderer's script, held until the test lets it fail: as a first document after a start
// that waits for it, and then finds it could not be loaded.
const chunk = vi.hoisted(() => {
  let fail!: () => void;
  const failed = new Promise<void>((r) => (fail = r));
  return { fail, failed };
});
vi.mock("@/viewers/markdown/MarkdownViewer", async () => {
  await chunk.failed;
  throw new Error("Importing a module script failed.");
});

const { ContentPanel } = await import("./ContentPanel");

beforeEach(resetStores);

it("shows the first Markdown document's placeholder while its viewer loads, then the error view", async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  const tab = fileTab("/p/a.md", { content: "# A\n" });
  useAppStore.setState({ tabs: [tab], activeTabId: tab.id });
  render(<ContentPanel />);
  // Nothing at first, so a quick load never flashes; the placeholder's text after a second.
  await act(() => new Promise((r) => setTimeout(r, 500)));
  expect(screen.queryByText("Loading...")).toBeNull();
  expect(await screen.findByText("Loading...", {}, { timeout: 2000 })).toBeTruthy();

  chunk.fail();
  expect(await screen.findByText("Error rendering file")).toBeTruthy();
  expect(screen.queryByText("Loading...")).toBeNull();
});
