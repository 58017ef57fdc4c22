import { useState, type ReactNode } from "react";
import { fireEvent, render, screen } from "@testing-library/react";
import { copyAll } from "../shared/copyTesting";
import { CsvViewer } from "./CsvViewer";
import { TsvViewer } from "./TsvViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const file = "name,size\nb,10\na,9\nc,abc\nd,\n";

const column = (i: number) =>
  [...document.querySelectorAll(".csv-table tbody tr")].map((tr) => tr.children[i]?.textContent);

describe("CsvViewer", () => {
  it("sorts by a column through its three states, numbers as numbers", () => {
    render(<CsvViewer content={file} fileName="a.csv" />);
    expect(screen.getByTestId("viewer-header").textContent).toContain(
      "4 viewers.csv.rows × 2 viewers.csv.columns",
    );
    const [name] = screen.getAllByTitle("viewers.csv.sortByColumn");
    fireEvent.click(screen.getAllByTitle("viewers.csv.sortByColumn")[1]);
    const ascending = column(2);
    expect(ascending.indexOf("9")).toBeLessThan(ascending.indexOf("10"));
    expect(name.textContent).toBe("name↕");
    fireEvent.click(screen.getAllByTitle("viewers.csv.sortByColumn")[1]);
    expect(screen.getAllByTitle("viewers.csv.sortByColumn")[1].textContent).toBe("size↓");
    fireEvent.click(screen.getAllByTitle("viewers.csv.sortByColumn")[1]);
    expect(column(1)).toEqual(["b", "a", "c", "d"]);
    expect(column(0)).toEqual(["1", "2", "3", "4"]);
  });

  // Columns are drawn near the view only; a test document has no layout, so each counts as 120 px
  // in a window 1024 px wide.
  describe.each([
    { mode: "reading", onChange: undefined },
    { mode: "editing", onChange: () => {} },
  ])("a wide table, $mode", ({ onChange }) => {
    const wide = (columns: number) =>
      [-1, 0, 1, 2]
        .map((i) => Array.from({ length: columns }, (_, j) => `${i}-${j}`).join(","))
        .join("\n");
    const shows = (text: string) =>
      [...document.querySelectorAll<HTMLElement>(".csv-table td, .csv-table th")].some((cell) =>
        onChange
          ? cell.querySelector("input")?.value === text
          : cell.textContent?.replace(/[↕↑↓]$/, "") === text,
      );
    const scrollTo = (left: number) => {
      const grid = document.querySelector<HTMLElement>(".csv-table")!;
      grid.scrollLeft = left;
      fireEvent.scroll(grid);
    };
    // Every row holds as many cells as the header, gaps included, so the columns line up.
    const lineUp = () => {
      const rows = [...document.querySelectorAll(".csv-table tr")].filter(
        (tr) => tr.children.length > 0,
      );
      expect(new Set(rows.map((tr) => tr.children.length)).size).toBe(1);
    };

    it("draws the columns near the view, and those scrolled to", () => {
      render(<CsvViewer content={wide(100)} fileName="wide.csv" previewOnly onChange={onChange} />);
      expect(shows("0-0") && shows("-1-5")).toBe(true);
      expect(shows("0-99") || shows("-1-99") || shows("0-50")).toBe(false);
      lineUp();
      scrollTo(95 * 120);
      expect(shows("0-99") && shows("-1-99") && shows("2-95")).toBe(true);
      expect(shows("0-0") || shows("0-50")).toBe(false);
      lineUp();
      expect(document.querySelector(".csv-columns-cut")).toBeNull();
    });

    it("draws no more than the first 500 columns of a wider table and says so", () => {
      render(<CsvViewer content={wide(800)} fileName="wide.csv" previewOnly onChange={onChange} />);
      expect(document.querySelector(".csv-columns-cut")!.textContent).toBe(
        "viewers.csv.columnsCut",
      );
      scrollTo(800 * 120);
      expect(shows("0-499") && shows("-1-499")).toBe(true);
      expect(shows("0-500") || shows("-1-500")).toBe(false);
      lineUp();
    });

    it("copies the whole table however little of it is drawn", () => {
      render(<CsvViewer content={wide(100)} fileName="wide.csv" previewOnly onChange={onChange} />);
      expect(copyAll(document.querySelector(".csv-table")!)).toBe(wide(100));
    });
  });

  it("moves by Tab to a column not drawn, draws it and focuses it", () => {
    const columns = 100;
    const text = ["h", "a", "b"]
      .map((r) => Array.from({ length: columns }, (_, j) => `${r}${j}`).join(","))
      .join("\n");
    render(<CsvViewer content={text} fileName="a.csv" previewOnly onChange={() => {}} />);
    const field = (label: string) => screen.queryByLabelText(label);
    const grid = document.querySelector<HTMLElement>(".csv-table")!;
    const tab = { key: "Tab", code: "Tab" };
    // The web view names Shift+Tab "Unidentified".
    const backTab = { key: "Unidentified", code: "Tab", shiftKey: true };
    // Each case: where the view is, the field Tab is pressed in, the key, and the field it
    // lands in, none of them drawn before.
    for (const [left, from, key, to] of [
      [0, "row 1 column 13", tab, "row 1 column 14"],
      [0, "row 2 column 1", backTab, "row 1 column 100"],
      [95 * 120, "row 1 column 100", tab, "row 2 column 1"],
      [0, "header 13", tab, "header 14"],
      [95 * 120, "header 92", { ...backTab, key: "Tab" }, "header 91"],
    ] as const) {
      grid.scrollLeft = left;
      fireEvent.scroll(grid);
      const start = field(from)!;
      start.focus();
      expect(field(to)).toBeNull();
      fireEvent.keyDown(start, key);
      expect(document.activeElement).toBe(field(to));
    }
  });

  // Each case: the table's rows and columns, the scroll that leaves the field, and a field
  // drawn there and one no longer drawn.
  it.each([
    { rows: 1, columns: 100, away: { scrollLeft: 90 * 120 }, there: 95, gone: "row 1 column 3" },
    // Rows of 38 px while editing: 16 px at 1.6, and the field.
    { rows: 3000, columns: 3, away: { scrollTop: 2900 * 38 }, there: 2902, gone: "row 3 column 2" },
  ])(
    "keeps a field being edited while the view scrolls away from it, and writes it ($rows x $columns)",
    ({ rows, columns, away, there, gone }) => {
      const onChange = vi.fn();
      const text = Array.from({ length: rows + 1 }, (_, r) =>
        Array.from({ length: columns }, (_, j) => (r === 0 ? `h${j}` : `${r}-${j}`)).join(","),
      ).join("\n");
      render(<CsvViewer content={text} fileName="a.csv" previewOnly onChange={onChange} />);
      const cell = screen.getByLabelText("row 1 column 2") as HTMLInputElement;
      fireEvent.focus(cell);
      fireEvent.change(cell, { target: { value: "typed" } });
      const grid = document.querySelector<HTMLElement>(".csv-table")!;
      Object.assign(grid, away);
      fireEvent.scroll(grid);
      const label = columns > 3 ? `row 1 column ${there}` : `row ${there} column 2`;
      expect(screen.getByLabelText(label)).toBeTruthy();
      expect(screen.queryByLabelText(gone)).toBeNull();
      expect(screen.getByLabelText("row 1 column 2")).toBe(cell);
      expect(cell.value).toBe("typed");
      fireEvent.blur(cell);
      expect(onChange).toHaveBeenCalledExactlyOnceWith(text.replace(/^(.*\n1-0,)1-1,/, "$1typed,"));
    },
  );

  it("filters all columns or one, case-insensitively, and counts", () => {
    render(<CsvViewer content={file} fileName="a.csv" />);
    fireEvent.change(screen.getByPlaceholderText("viewers.csv.filterPlaceholder"), {
      target: { value: "A" },
    });
    expect(column(1)).toEqual(["a", "c"]);
    expect(document.querySelector(".csv-count")!.textContent).toBe("viewers.csv.filteredCount");
    fireEvent.change(screen.getByLabelText("viewers.csv.allColumns"), { target: { value: "0" } });
    expect(column(1)).toEqual(["a"]);
    fireEvent.change(screen.getByPlaceholderText("viewers.csv.filterPlaceholder"), {
      target: { value: "zz" },
    });
    expect(screen.getByText("viewers.csv.noResults")).toBeTruthy();
    fireEvent.click(screen.getByTitle("viewers.csv.clearFilter"));
    expect(column(1)).toHaveLength(4);
  });

  it("edits the row shown, fills short rows and writes nothing for an unchanged cell", () => {
    const onChange = vi.fn();
    render(
      <CsvViewer content={"a,b,c\n1\n2,x,y"} fileName="a.csv" previewOnly onChange={onChange} />,
    );
    const cell = screen.getByLabelText("row 1 column 3");
    fireEvent.focus(cell);
    fireEvent.blur(cell);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(cell);
    fireEvent.change(cell, { target: { value: "z" } });
    fireEvent.blur(cell);
    expect(onChange).toHaveBeenCalledExactlyOnceWith("a,b,c\n1,,z\n2,x,y");
  });

  it("adds and deletes rows and columns from the current text, keeping its line ends", () => {
    const onChange = vi.fn();
    render(
      <CsvViewer content={"a,b,c\r\n1,2,3"} fileName="a.csv" previewOnly onChange={onChange} />,
    );
    fireEvent.pointerDown(screen.getByText(/viewers\.csv\.addRow/));
    expect(onChange).toHaveBeenLastCalledWith("a,b,c\r\n1,2,3\r\n,,\r\n");
    fireEvent.pointerDown(screen.getByTitle("viewers.csv.addColumn"));
    expect(onChange).toHaveBeenLastCalledWith("a,b,c,Col 4\r\n1,2,3,");
    fireEvent.click(screen.getAllByTitle("viewers.csv.deleteColumn")[1]);
    expect(onChange).toHaveBeenLastCalledWith("a,c\r\n1,3");
    fireEvent.click(screen.getByTitle("viewers.csv.deleteRow"));
    expect(onChange).toHaveBeenLastCalledWith("a,b,c");
  });

  it("shows a refused edit and writes nothing", () => {
    const onChange = vi.fn();
    render(<CsvViewer content={"a\n1\n"} fileName="a.csv" previewOnly onChange={onChange} />);
    fireEvent.click(screen.getByTitle("viewers.csv.deleteColumn"));
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toContain("viewers.common.editRefused");
  });

  it("shows the empty text for an empty file", () => {
    render(<CsvViewer content="" fileName="a.csv" />);
    expect(screen.getByText("viewers.csv.empty")).toBeTruthy();
  });

  it("edits a filtered view at the row in the file", () => {
    const onChange = vi.fn();
    // The preview pane hands its filter to the toolbar.
    function Pane() {
      const [controls, setControls] = useState<ReactNode>(null);
      return (
        <>
          <div>{controls}</div>
          <CsvViewer
            content={file}
            fileName="a.csv"
            previewOnly
            onChange={onChange}
            onToolbarControls={setControls}
          />
        </>
      );
    }
    render(<Pane />);
    expect(document.querySelector(".csv-count")!.textContent).toBe("4r × 2c");
    const search = screen.getByPlaceholderText("viewers.csv.filterPlaceholder");
    fireEvent.change(search, { target: { value: "abc" } });
    expect(column(0)).toEqual(["1✕"]);
    const shown = document.querySelector<HTMLInputElement>(".csv-table tbody input")!;
    fireEvent.focus(shown);
    fireEvent.change(shown, { target: { value: "C" } });
    fireEvent.blur(shown);
    expect(onChange).toHaveBeenCalledWith("name,size\nb,10\na,9\nC,abc\nd,\n");
  });
});

describe("TsvViewer", () => {
  it("reads tabs and quotes a cell holding one", () => {
    const onChange = vi.fn();
    render(<TsvViewer content={"a\tb\n1\t2"} fileName="a.tsv" previewOnly onChange={onChange} />);
    const cell = screen.getByLabelText("row 1 column 1");
    fireEvent.focus(cell);
    fireEvent.change(cell, { target: { value: "x\ty" } });
    fireEvent.blur(cell);
    expect(onChange).toHaveBeenCalledWith('a\tb\n"x\ty"\t2');
  });

  it("sizes edit-mode fields to their text and gives a cell with a line break its lines", () => {
    render(
      <CsvViewer
        content={'name,note\nAda Lovelace,"first\nsecond line"\n'}
        fileName="a.csv"
        previewOnly
        onChange={() => {}}
      />,
    );
    const name = screen.getByLabelText("row 1 column 1") as HTMLInputElement;
    expect(name.style.width).toBe("14ch");
    const note = screen.getByLabelText("row 1 column 2") as HTMLTextAreaElement;
    expect(note.tagName).toBe("TEXTAREA");
    expect(note.rows).toBe(2);
    expect(note.value).toBe("first\nsecond line");
  });
});
