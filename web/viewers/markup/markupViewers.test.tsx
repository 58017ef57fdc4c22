import { fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge } from "@/framework/testing";
import { AsciiDocViewer } from "../asciidoc/AsciiDocViewer";
import { OrgViewer } from "../org/OrgViewer";
import { RstViewer } from "../rst/RstViewer";
import { TexViewer } from "../tex/TexViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

afterEach(() => removeFakeBridge());

function commit(field: HTMLElement, text: string) {
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

describe("markup viewers", () => {
  it("show a header with the preview and raw views, and only the preview in the preview pane", () => {
    const { unmount } = render(<OrgViewer content={"* Head\ntext"} fileName="notes.org" />);
    expect(screen.getByTestId("viewer-header").textContent).toContain("notes.org");
    expect(screen.getByRole("heading", { name: "Head" })).toBeTruthy();
    fireEvent.click(screen.getByText("viewers.org.rawView"));
    expect(screen.queryByRole("heading", { name: "Head" })).toBeNull();
    expect(document.body.textContent).toContain("* Head");
    unmount();
    render(<RstViewer content={"Title\n====="} fileName="a.rst" previewOnly />);
    expect(screen.queryByTestId("viewer-header")).toBeNull();
    expect(screen.getByRole("heading", { name: "Title" })).toBeTruthy();
  });

  it.each([
    [OrgViewer, "ORG"],
    [TexViewer, "LaTeX"],
    [RstViewer, "RST"],
    [AsciiDocViewer, "ADOC"],
  ])("label their header as written: %#", (Viewer, label) => {
    render(<Viewer content="" fileName="doc" />);
    expect(document.querySelector(".viewer-header-label")!.textContent).toBe(label);
  });

  it("open relative links in a tab, send web links to the system and never navigate", () => {
    const bridge = installFakeBridge({ "plugin:shell|open": () => null });
    const onOpenFile = vi.fn();
    render(
      <OrgViewer
        content={
          "See [[sub/other.org][Other]] and [[https://example.org][site]] and [[javascript:alert(1)][bad]]."
        }
        fileName="a.org"
        currentFilePath="/p/docs/a.org"
        onOpenFile={onOpenFile}
      />,
    );
    const other = screen.getByText("Other");
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    other.dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
    expect(onOpenFile).toHaveBeenCalledWith("/p/docs/sub/other.org");
    fireEvent.click(screen.getByText("site"));
    expect(bridge.calls).toEqual([
      { cmd: "plugin:shell|open", args: { path: "https://example.org" } },
    ]);
    expect(screen.getByText(/bad/).closest("a")).toBeNull();
  });

  it("Org: an edited heading replaces its title alone; an untouched field commits nothing", () => {
    const doc = "#+TITLE: Plan\n# comment\n* TODO [#A] First\nBody text\n";
    const onChange = vi.fn();
    render(<OrgViewer content={doc} fileName="p.org" previewOnly onChange={onChange} />);
    const title = screen.getByLabelText("Heading");
    fireEvent.focus(title);
    fireEvent.blur(title);
    expect(onChange).not.toHaveBeenCalled();
    commit(title, "Second");
    expect(onChange).toHaveBeenLastCalledWith(doc.replace("First", "Second"));
    fireEvent.change(screen.getByLabelText("TODO state"), { target: { value: "DONE" } });
    expect(onChange).toHaveBeenLastCalledWith(doc.replace("TODO", "DONE"));
    commit(screen.getAllByLabelText("Text")[1]!, "New body");
    expect(onChange).toHaveBeenLastCalledWith(doc.replace("Body text", "New body"));
  });

  it("Org: todo badges, priority and a property drawer render; keywords stay hidden", () => {
    render(
      <OrgViewer
        content={"#+TITLE: Hidden\n* CANCELLED [#C] Dropped\n:PROPERTIES:\n:ID: 7\n:END:"}
        fileName="p.org"
      />,
    );
    expect(document.querySelector(".org-state")!.className).toContain("line-through");
    expect(document.querySelector(".org-priority")!.textContent).toBe("#C");
    expect(document.querySelector(".org-properties summary")!.textContent).toBe("Properties");
    expect(document.body.textContent).not.toContain("Hidden");
  });

  it("TeX: shows math through KaTeX and edits its LaTeX inside the delimiters as written", () => {
    const doc = "\\title{T}\n% keep\n\\begin{align*}a&=b\\end{align*}\nText <b>bold</b>.";
    const onChange = vi.fn();
    render(<TexViewer content={doc} fileName="t.tex" previewOnly onChange={onChange} />);
    expect(document.querySelector(".katex-display")).not.toBeNull();
    commit(screen.getByLabelText("Edit LaTeX"), "c&=d");
    expect(onChange).toHaveBeenLastCalledWith(doc.replace("a&=b", "c&=d"));
  });

  it("TeX: document text holding an HTML tag shows the tag's characters", () => {
    render(<TexViewer content={"Text <b>bold</b> & more."} fileName="t.tex" />);
    expect(document.querySelector(".tex-text b")).toBeNull();
    expect(document.querySelector(".tex-text")!.textContent).toBe("Text <b>bold</b> & more.");
  });

  it.each([
    ["RST", RstViewer, "RST source..."],
    ["AsciiDoc", AsciiDocViewer, "AsciiDoc source..."],
  ] as const)("%s: the whole source is a text area above the preview", (_, Viewer, placeholder) => {
    const onChange = vi.fn();
    render(<Viewer content={"Text."} fileName="d" previewOnly onChange={onChange} />);
    const area = screen.getByPlaceholderText(placeholder);
    expect((area as HTMLTextAreaElement).rows).toBe(6);
    commit(area, "Other.");
    expect(onChange).toHaveBeenCalledWith("Other.");
  });
});
