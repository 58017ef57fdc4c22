import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { resetStores } from "@/workspace/testStores";
import { FileTypeFilterDialog } from "./FileTypeFilterDialog";
import { warmUpFileTypeDialog } from "./warmUpFileTypeDialog";

beforeEach(resetStores);
afterEach(cleanup);

describe("the file-type dialog's warm-up", () => {
  it("leaves the page and the stores as they were, and the next dialog takes its own scan", () => {
    const settings = useSettingsStore.getState();
    const page = document.body.innerHTML;
    warmUpFileTypeDialog();
    expect(document.body.innerHTML).toBe(page);
    expect(useSettingsStore.getState()).toBe(settings);

    const onConfirm = vi.fn();
    const scan = { extensions: [{ extension: "json", count: 2 }] };
    render(
      <FileTypeFilterDialog isOpen onClose={() => {}} onConfirm={onConfirm} scanResult={scan} />,
    );
    expect(screen.queryByText(".md")).toBeNull();
    fireEvent.click(screen.getByText(".json"));
    fireEvent.click(screen.getByText("Confirm"));
    expect(onConfirm).toHaveBeenCalledWith(["json"]);
  });
});
