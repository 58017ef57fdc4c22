import { cleanup, render, screen } from "@testing-library/react";
import { NotebookViewer } from "./NotebookViewer";
import { OUTPUT_SANDBOX } from "./OutputFrame";
import { ViewerErrorBoundary } from "../shared/ViewerErrorBoundary";

const keyTranslation = vi.hoisted(() => ({
  t: (key: string, options?: Record<string, unknown>) =>
    options ? `${key} ${JSON.stringify(options)}` : key,
}));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const notebook = {
  metadata: { kernelspec: { display_name: "Python 3 (ipykernel)", language: "python" } },
  cells: [
    { cell_type: "markdown", source: ["# Title\n", "Some *text*"] },
    {
      cell_type: "code",
      execution_count: 0,
      source: "print('hi')",
      outputs: [
        { output_type: "stream", name: "stdout", text: "hi\n" },
        {
          output_type: "display_data",
          data: { "image/png": "iVBORw0KGgo=", "text/plain": "<Figure>" },
        },
        {
          output_type: "execute_result",
          data: { "text/html": "<script>parent.x=1</script>", "text/plain": "df" },
        },
      ],
    },
    { cell_type: "code", execution_count: null, source: "x", outputs: [] },
    { cell_type: "raw", source: "raw text" },
  ],
};

afterEach(cleanup);

const headers = () =>
  [...document.querySelectorAll(".notebook-cell-header")].map((h) => h.textContent);

describe("NotebookViewer", () => {
  it("shows the header and every cell in order with its outputs", () => {
    render(<NotebookViewer content={JSON.stringify(notebook)} fileName="analysis.ipynb" />);
    expect(document.querySelector(".viewer-header")!.textContent).toBe(
      'NOTEBOOK-analysis.ipynbPython 3 (ipykernel) · viewers.notebook.cells {"count":4}',
    );
    expect(headers()).toEqual([
      "viewers.notebook.markdownCell",
      "[viewers.notebook.executionCount 0] viewers.notebook.codeCell",
      "[viewers.notebook.executionCount] viewers.notebook.codeCell",
      "viewers.notebook.rawCell",
    ]);
    expect(screen.getByRole("heading", { name: "Title" })).toBeTruthy();
    expect(document.querySelector(".notebook-code")!.textContent).toBe("print('hi')");
    expect(document.querySelector(".notebook-text-output")!.textContent).toBe("hi\n");
    expect(screen.getByAltText("Output").getAttribute("src")).toBe(
      "data:image/png;base64,iVBORw0KGgo=",
    );
    const frame = screen.getByTitle("Output 2") as HTMLIFrameElement;
    expect(frame.getAttribute("sandbox")).toBe("allow-scripts");
    expect(OUTPUT_SANDBOX).not.toMatch(/allow-same-origin/);
    expect(frame.getAttribute("srcdoc")).toMatch(/^<script>parent\.x=1<\/script>/);
    // The empty output list of the third cell draws no output section.
    expect(document.querySelectorAll(".notebook-outputs")).toHaveLength(1);
    expect(document.querySelector(".notebook-raw-cell pre")!.textContent).toBe("raw text");
  });

  it("says when the file is not JSON", () => {
    render(<NotebookViewer content="{not json" fileName="x.ipynb" />);
    expect(screen.getByText("Failed to parse notebook")).toBeTruthy();
    expect(document.querySelector(".notebook-viewer")!.textContent).toMatch(/JSON/);
    cleanup();
    render(<NotebookViewer content="null" fileName="x.ipynb" />);
    expect(document.querySelector(".notebook-viewer")!.textContent).toBe(
      "Failed to parse notebook",
    );
  });

  it("leaves a notebook without cells to the error boundary", () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    const content = '{"metadata": {}}';
    render(
      <ViewerErrorBoundary fileName="x.ipynb" content={content}>
        <NotebookViewer content={content} fileName="x.ipynb" />
      </ViewerErrorBoundary>,
    );
    expect(document.querySelector(".viewer-error")!.textContent).toContain(
      "The notebook has no list of cells",
    );
    quiet.mockRestore();
  });
});
