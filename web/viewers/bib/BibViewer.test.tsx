import { fireEvent, render, screen } from "@testing-library/react";
import { BibViewer } from "./BibViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const bib =
  '@string{pub = "P"}\n@article{k1,\n  title = {{T}ea},\n  year = 1999\n}\n\n@book{k2, author = {A}, publisher = pub}';

describe("BibViewer", () => {
  it("lists entries, opens one detail row at a time and fills gaps with a dash", () => {
    render(<BibViewer content={bib} fileName="refs.bib" />);
    const rows = [...document.querySelectorAll(".bib-entry")].map((tr) =>
      [...tr.children].map((td) => td.textContent),
    );
    expect(rows).toEqual([
      ["article", "k1", "Tea", "-", "1999"],
      ["book", "k2", "-", "A", "-"],
    ]);
    fireEvent.click(screen.getByText("k1"));
    expect(document.querySelector(".bib-detail")!.textContent).toBe("titleTeayear1999");
    fireEvent.click(screen.getByText("k2"));
    expect(document.querySelectorAll(".bib-detail")).toHaveLength(1);
    expect(document.querySelector(".bib-detail")!.textContent).toBe("authorApublisherpub");
  });

  it("writes only a changed value's own text, and shows a refused edit", () => {
    const onChange = vi.fn();
    render(<BibViewer content={bib} fileName="refs.bib" previewOnly onChange={onChange} />);
    fireEvent.click(screen.getByText("k1"));
    const year = screen.getByLabelText("year");
    fireEvent.focus(year);
    fireEvent.blur(year);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(year);
    fireEvent.change(year, { target: { value: "2000" } });
    fireEvent.blur(year);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(bib.replace("1999", "2000"));
    const title = screen.getByLabelText("title");
    expect((title as HTMLInputElement).value).toBe("{T}ea");
    fireEvent.focus(title);
    fireEvent.change(title, { target: { value: "{T" } });
    fireEvent.blur(title);
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("alert").textContent).toContain("viewers.common.editRefused");
  });
});
