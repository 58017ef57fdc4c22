import { act, fireEvent, render, screen } from "@testing-library/react";
import { Component, useEffect, type ReactNode } from "react";
import { PdfViewer } from "./PdfViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

// pdf.js needs a worker and a canvas; the binding is replaced by a document that "loads" the
// page count given here and a page that shows what it was asked for.
const pdf = vi.hoisted(() => ({
  pages: 3 as number | null,
  loads: [] as { data: Uint8Array; options: unknown }[],
}));
vi.mock("./pdfjsSetup", () => ({ PDF_OPTIONS: { isEvalSupported: false } }));
vi.mock("react-pdf", () => ({
  Document({
    file,
    options,
    onLoadSuccess,
    onLoadError,
    loading,
    children,
  }: {
    file: { data: Uint8Array };
    options: unknown;
    onLoadSuccess: (p: { numPages: number }) => void;
    onLoadError: (e: Error) => void;
    loading: ReactNode;
    children: ReactNode;
  }) {
    useEffect(() => {
      pdf.loads.push({ data: file.data, options });
      if (pdf.pages === null) onLoadError(new Error("Invalid PDF structure"));
      else onLoadSuccess({ numPages: pdf.pages });
      // eslint-disable-next-line react-hooks/exhaustive-deps -- loads once for each file, as the real one does
    }, [file]);
    return (
      <div>
        {loading}
        {children}
      </div>
    );
  },
  Page({ pageNumber, scale, ...rest }: { pageNumber: number; scale: number }) {
    return (
      <div
        data-testid="page"
        data-page={pageNumber}
        data-scale={scale}
        data-rest={JSON.stringify(rest)}
      />
    );
  },
}));

const SRC = "data:application/pdf;base64,JVBERi0xLjQK";
const page = () => Number(screen.getByTestId("page").dataset.page);
const scale = () => Number(screen.getByTestId("page").dataset.scale);
const field = () => screen.getByLabelText("viewers.pdf.page") as HTMLInputElement;

function typeInField(text: string) {
  fireEvent.focus(field());
  fireEvent.change(field(), { target: { value: text } });
  fireEvent.keyDown(field(), { key: "Enter" });
  fireEvent.blur(field());
}

beforeEach(() => {
  pdf.pages = 3;
  pdf.loads = [];
});

describe("PdfViewer", () => {
  it("goes to the clamped page typed, and restores the field on what is no number", () => {
    render(<PdfViewer src={SRC} fileName="a.pdf" />);
    expect(page()).toBe(1);
    expect(screen.getByText("/ 3")).toBeTruthy();
    typeInField("7");
    expect([page(), field().value]).toEqual([3, "3"]);
    typeInField("");
    expect([page(), field().value]).toEqual([3, "3"]);
    typeInField("1");
    expect(page()).toBe(1);
  });

  it("turns pages with the keys on the window, except while typing in a field", () => {
    render(<PdfViewer src={SRC} fileName="a.pdf" />);
    const down = new KeyboardEvent("keydown", { key: "PageDown", cancelable: true });
    window.dispatchEvent(down);
    expect(down.defaultPrevented).toBe(true);
    fireEvent.keyDown(window, { key: "ArrowRight" });
    fireEvent.keyDown(window, { key: "PageDown" });
    expect(page()).toBe(3);
    fireEvent.keyDown(field(), { key: "ArrowLeft" });
    expect(page()).toBe(3);
    fireEvent.keyDown(window, { key: "PageUp" });
    expect(page()).toBe(2);
    expect((screen.getByLabelText("viewers.pdf.nextPage") as HTMLButtonElement).disabled).toBe(
      false,
    );
  });

  it("zooms by buttons and by Ctrl+wheel, which does not scroll", () => {
    render(<PdfViewer src={SRC} fileName="a.pdf" />);
    const out = screen.getByLabelText("viewers.pdf.zoomOut");
    fireEvent.click(out);
    fireEvent.click(out);
    expect(scale()).toBe(0.5);
    fireEvent.click(out);
    fireEvent.click(out);
    expect(scale()).toBe(0.25);
    fireEvent.click(screen.getByTitle("viewers.pdf.resetZoom"));
    expect(scale()).toBe(1);
    const scroller = document.querySelector(".pdf-scroll")!;
    const wheel = new WheelEvent("wheel", { deltaY: -50, ctrlKey: true, cancelable: true });
    act(() => void scroller.dispatchEvent(wheel));
    expect(wheel.defaultPrevented).toBe(true);
    expect(scale()).toBe(1.1);
    const plain = new WheelEvent("wheel", { deltaY: -50, cancelable: true });
    act(() => void scroller.dispatchEvent(plain));
    expect(plain.defaultPrevented).toBe(false);
    expect(screen.getByTitle("viewers.pdf.resetZoom").textContent).toBe("110%");
  });

  it("renders pages without text or annotation layers, each load with its own bytes", () => {
    const { rerender } = render(<PdfViewer src={SRC} fileName="a.pdf" />);
    expect(JSON.parse(screen.getByTestId("page").dataset.rest!)).toEqual({
      renderTextLayer: false,
      renderAnnotationLayer: false,
    });
    typeInField("2");
    rerender(<PdfViewer src={"data:application/pdf;base64,JVBERi0xLjcK"} fileName="b.pdf" />);
    expect(page()).toBe(1);
    expect(pdf.loads).toHaveLength(2);
    expect(pdf.loads[0]!.options).toEqual({ isEvalSupported: false });
    expect(pdf.loads[0]!.data).not.toBe(pdf.loads[1]!.data);
  });

  it("shows the error view when pdf.js cannot load the document", () => {
    pdf.pages = null;
    render(<PdfViewer src={SRC} fileName="broken.pdf" />);
    expect(screen.getByText("viewers.pdf.error")).toBeTruthy();
    expect(screen.getByText("broken.pdf")).toBeTruthy();
    expect(screen.queryByTestId("page")).toBeNull();
  });

  it("throws while rendering when the source is not Base64", () => {
    class Catch extends Component<{ children: ReactNode }, { error: string | null }> {
      override state = { error: null as string | null };
      static getDerivedStateFromError(e: Error) {
        return { error: e.name };
      }
      override render() {
        return this.state.error ? <p>caught</p> : this.props.children;
      }
    }
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <Catch>
        <PdfViewer src="data:application/pdf;base64,%%%" fileName="a.pdf" />
      </Catch>,
    );
    expect(screen.getByText("caught")).toBeTruthy();
  });
});
