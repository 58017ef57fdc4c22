import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { resetStores } from "@/workspace/testStores";
import { FileTypeFilterDialog } from "./FileTypeFilterDialog";
import { groupExtensions } from "./fileTypeGroups";

const scan = (...entries: [string, number][]) => ({
  extensions: entries.map(([extension, count]) => ({ extension, count })),
});

const checked = () =>
  [...document.querySelectorAll<HTMLInputElement>("input[type=checkbox]")]
    .filter((box) => box.checked)
    .map((box) => box.parentElement?.textContent);

beforeEach(resetStores);
afterEach(cleanup);

describe("file-type groups", () => {
  it("follow the fixed order, put txt with Markdown and split big groups", () => {
    const groups = groupExtensions(
      scan(
        ["ts", 9],
        ["txt", 8],
        ["js", 7],
        ["md", 6],
        ["py", 5],
        ["rs", 4],
        ["go", 3],
        ["nfo", 2],
      ),
    );
    expect(groups.map((g) => g.category)).toEqual(["markdown", "code"]);
    expect(groups[0].columns.map((c) => c.map((e) => e.extension))).toEqual([["txt", "md"]]);
    expect(groups[1].columns.map((c) => c.map((e) => e.extension))).toEqual([
      ["ts", "js", "py"],
      ["rs", "go", "nfo"],
    ]);
  });
});

describe("FileTypeFilterDialog", () => {
  const props = { onClose: () => {}, existingFilter: null };

  it("chooses the simple types first, and takes the choice anew for each scan", () => {
    const onConfirm = vi.fn();
    const first = scan(["md", 3], ["json", 2], ["", 1]);
    const { rerender } = render(
      <FileTypeFilterDialog {...props} isOpen scanResult={first} onConfirm={onConfirm} />,
    );
    expect(checked()).toEqual([".md3 files"]);
    expect(screen.getByText(".(no extension)")).toBeTruthy();
    fireEvent.click(screen.getByText("Select all"));
    expect(checked()).toHaveLength(3);
    fireEvent.click(screen.getByText("Only Markdown"));
    fireEvent.click(screen.getByText(".json"));
    fireEvent.click(screen.getByText("Confirm"));
    expect(onConfirm).toHaveBeenCalledWith(["md", "json"]);
    rerender(
      <FileTypeFilterDialog {...props} isOpen={false} scanResult={first} onConfirm={onConfirm} />,
    );
    rerender(<FileTypeFilterDialog {...props} isOpen scanResult={first} onConfirm={onConfirm} />);
    expect(checked()).toEqual([".md3 files"]);
    rerender(
      <FileTypeFilterDialog
        {...props}
        isOpen
        scanResult={scan(["txt", 1], ["yaml", 1])}
        existingFilter={{ enabledExtensions: ["yaml"], scannedAt: 1 }}
        onConfirm={onConfirm}
      />,
    );
    expect(checked()).toEqual([".yaml1 file"]);
  });

  it("disables confirm while nothing is chosen and stores show-empty-folders at once", () => {
    const onClose = vi.fn();
    render(
      <FileTypeFilterDialog
        isOpen
        scanResult={scan(["json", 2])}
        existingFilter={null}
        onClose={onClose}
        onConfirm={() => {}}
      />,
    );
    expect((screen.getByText("Confirm") as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByText("Show empty folders"));
    expect(useSettingsStore.getState().showEmptyFolders).toBe(true);
    fireEvent.click(within(document.querySelector(".modal-header")!).getByLabelText("Close"));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
