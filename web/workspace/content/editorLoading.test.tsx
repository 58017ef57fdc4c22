import { act, fireEvent, render, screen } from "@testing-library/react";
import { useAppStore } from "@/shell/stores/appStore";
import { fileTab, resetStores } from "@/workspace/testStores";

// The code editor's script, held until the test lets it fail.
const chunk = vi.hoisted(() => {
  let fail!: () => void;
  const failed = new Promise<void>((r) => (fail = r));
  return { fail, failed };
});
vi.mock("@/workspace/editor/MonacoEditor", async () => {
  await chunk.failed;
  throw new Error("Importing a module script failed.");
});

const { ContentPanel } = await import("./ContentPanel");

beforeEach(resetStores);

it("shows the error view in the editor's pane when its script fails to load, and holds no keys after", async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  const tab = fileTab("/p/notes.txt", { content: "text\n" });
  useAppStore.setState({ tabs: [tab], activeTabId: tab.id, editingTabId: tab.id });
  render(<ContentPanel />);
  // While the script loads, keys typed are held for the editor.
  expect(await screen.findByText("Loading...", {}, { timeout: 2000 })).toBeTruthy();
  expect(fireEvent.keyDown(document.body, { key: "a" })).toBe(false);

  chunk.fail();
  expect(await screen.findByText("Error rendering file")).toBeTruthy();
  expect(screen.queryByText("Loading...")).toBeNull();
  // The toolbar stays, and keys reach the page again.
  expect(document.querySelector(".editor-toolbar")).not.toBeNull();
  expect(fireEvent.keyDown(document.body, { key: "a" })).toBe(true);
  await act(() => Promise.resolve());
});
