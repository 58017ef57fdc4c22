import { fireEvent, render, screen } from "@testing-library/react";
import { BibViewer } from "./BibViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const bib = "@article{k1,\n  title = {T},\n  year = 1999\n}\n\n@book{k2, author = {A}}";

describe("BibViewer", () => {
  it("lists entries, opens one detail row at a time and fills gaps with a dash", () => {
    render(<BibViewer content={bib} fileName="refs.bib" />);
    const rows = [...document.querySelectorAll(".bib-entry")].map((tr) =>
      [...tr.children].map((td) => td.textContent),
    );
    expect(rows).toEqual([
      ["article", "k1", "T", "-", "1999"],
      ["book", "k2", "-", "A", "-"],
    ]);
    fireEvent.click(screen.getByText("k1"));
    expect(document.querySelector(".bib-detail")!.textContent).toBe("titleTyear1999");
    fireEvent.click(screen.getByText("k2"));
    expect(document.querySelectorAll(".bib-detail")).toHaveLength(1);
    expect(document.querySelector(".bib-detail")!.textContent).toBe("authorA");
  });

  it("writes the regenerated document after a changed field only", () => {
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
    expect(onChange).toHaveBeenCalledExactlyOnceWith(
      "@article{k1,\n  title = {T},\n  year = {2000}\n}\n\n@book{k2,\n  author = {A}\n}",
    );
  });
});
