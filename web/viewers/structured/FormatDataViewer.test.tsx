import { act, fireEvent, render } from "@testing-library/react";
import { FormatDataViewer, SLICED_PARSE_CHARS, type DataFormat } from "./FormatDataViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const rows = () => [...document.querySelectorAll(".data-tree-row")].map((row) => row.textContent);
const fields = () => document.querySelectorAll(".data-tree-row input").length;

/** A format whose reading of a large text the test leads: what it has read so far, then the end. */
function ledFormat() {
  const reads: { partial: (value: unknown) => void; finish: (value: unknown) => void }[] = [];
  const format: DataFormat = {
    label: "JSON",
    language: "json",
    parse: (text) => JSON.parse(text) as unknown,
    parseInSlices: (_content, partial) =>
      new Promise((finish) => reads.push({ partial: partial!, finish })),
    editValue: () => null,
    renameKey: () => null,
  };
  return { format, reads };
}

describe("FormatDataViewer reading a large text", () => {
  it("shows what is read so far without fields, opens top-level containers as they arrive, and keeps what the user closed", async () => {
    const { format, reads } = ledFormat();
    const large = " ".repeat(SLICED_PARSE_CHARS + 1);
    const props = { format, fileName: "big.json", previewOnly: true, onChange: vi.fn() };
    const { rerender } = render(<FormatDataViewer {...props} content={large} />);
    expect(rows()).toEqual([]);

    // The same containers, filled in as the reading goes on.
    const root: Record<string, unknown> = { items: [1, 2] };
    act(() => reads[0].partial(root));
    expect(rows()).toEqual(["▼items:", "0:1", "1:2"]);
    expect(fields()).toBe(0);

    (root.items as number[]).push(3);
    root.later = { a: 1 };
    act(() => reads[0].partial(root));
    expect(rows()).toEqual(["▼items:", "0:1", "1:2", "2:3", "▼later:", "a:1"]);
    fireEvent.click(document.querySelector(".data-tree-row .cursor-pointer")!);
    expect(rows()[0]).toBe("▶items:[viewers.json.items]");

    root.last = [true];
    await act(async () => reads[0].finish(root));
    // Keys and values are fields now: their rows show no text of their own.
    expect(rows()).toEqual(["▶items:[viewers.json.items]", "▼later:", ":", "▼last:", ":"]);
    expect(fields()).toBe(4);

    // Read again after a change: the whole of the last reading stays until the new one ends, and
    // the open set is kept as for any change.
    rerender(<FormatDataViewer {...props} content={`${large} `} />);
    act(() => reads[1].partial({ other: [0] }));
    expect(rows()[1]).toBe("▼later:");
    await act(async () => reads[1].finish({ other: [0] }));
    expect(rows()).toEqual(["▶other:[viewers.json.items]"]);
  });
});
