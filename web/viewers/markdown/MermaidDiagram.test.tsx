import { act, fireEvent, render, screen } from "@testing-library/react";
import "@/locales/i18n";
import { MermaidDiagram } from "./MermaidDiagram";

const pending: {
  id: string;
  code: string;
  resolve: (svg: string) => void;
  reject: (e: unknown) => void;
}[] = [];
const initialize = vi.fn();
const viewerTheme = vi.hoisted(() => ({ mermaidTheme: "default" }));
vi.mock("../shared/useViewerTheme", () => ({ useViewerTheme: () => viewerTheme }));

vi.mock("mermaid", () => ({
  default: {
    initialize: (...args: unknown[]) => initialize(...args),
    render: (id: string, code: string, container: HTMLElement) => {
      // What a real render leaves behind in the page.
      const leftover = document.createElement("div");
      leftover.id = "d" + id;
      document.body.appendChild(leftover);
      container.appendChild(Object.assign(document.createElement("div"), { id: id + "-x" }));
      return new Promise<{ svg: string }>((resolve, reject) =>
        pending.push({ id, code, resolve: (svg) => resolve({ svg }), reject }),
      );
    },
  },
}));

async function settle(index: number, svg: string) {
  await act(async () => pending[index]!.resolve(svg));
}

beforeEach(() => {
  pending.length = 0;
  initialize.mockClear();
});

describe("MermaidDiagram", () => {
  it("renders strictly, drops a stale render and cleans up what renders leave behind", async () => {
    const { rerender, container } = render(<MermaidDiagram code="graph A" />);
    await vi.waitFor(() => expect(pending.length).toBe(1));
    rerender(<MermaidDiagram code="graph B" />);
    await vi.waitFor(() => expect(pending.length).toBe(2));
    await settle(1, '<svg viewBox="0 0 10 10"><text>B</text></svg>');
    await settle(0, '<svg viewBox="0 0 10 10"><text>A</text></svg>');
    expect(container.querySelector(".mermaid-inline")!.innerHTML).toBe(
      '<svg viewBox="-10 -10 30 30"><text>B</text></svg>',
    );
    expect(initialize).toHaveBeenCalledWith(
      expect.objectContaining({ securityLevel: "strict", startOnLoad: false }),
    );
    expect(initialize.mock.calls[0][0]).not.toHaveProperty("themeVariables");
    for (const p of pending) {
      expect(document.getElementById("container-" + p.id)).toBeNull();
      expect(document.getElementById("d" + p.id)).toBeNull();
      expect(document.getElementById(p.id + "-x")).toBeNull();
    }
  });

  it("darkens the dark theme's edge label boxes and leaves the other themes alone", async () => {
    viewerTheme.mermaidTheme = "dark";
    try {
      render(<MermaidDiagram code="graph A" />);
      await vi.waitFor(() => expect(pending.length).toBe(1));
      expect(initialize).toHaveBeenLastCalledWith(
        expect.objectContaining({
          theme: "dark",
          themeVariables: { edgeLabelBackground: "#333333" },
        }),
      );
    } finally {
      viewerTheme.mermaidTheme = "default";
    }
  });

  it("shows the error view with the source", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<MermaidDiagram code="bad" />);
    await vi.waitFor(() => expect(pending.length).toBe(1));
    await act(async () => pending[0]!.reject(new Error("Parse error on line 1")));
    expect(screen.getByText("Failed to render Mermaid diagram")).toBeTruthy();
    expect(screen.getByText("Parse error on line 1")).toBeTruthy();
    expect(log).toHaveBeenCalledWith("Mermaid render error:", expect.any(Error));
    log.mockRestore();
  });

  it("expands into the document's scroll container and zooms within limits", async () => {
    const scroller = document.createElement("div");
    scroller.className = "themed-content";
    document.body.appendChild(scroller);
    render(<MermaidDiagram code="graph A" />, { container: scroller });
    await vi.waitFor(() => expect(pending.length).toBe(1));
    await settle(0, "<svg></svg>");
    scroller.scrollTop = 120;
    fireEvent.click(screen.getByTestId("mermaid-inline"));
    const overlay = screen.getByTestId("mermaid-overlay");
    expect(overlay.parentElement).toBe(scroller);
    expect(scroller.classList.contains("no-scroll")).toBe(true);
    for (let i = 0; i < 30; i++) fireEvent.keyDown(window, { key: "+" });
    expect(screen.getByTitle("Reset zoom").textContent).toBe("500%");
    expect((screen.getByTitle("Zoom in") as HTMLButtonElement).disabled).toBe(true);
    for (let i = 0; i < 30; i++) fireEvent.keyDown(window, { key: "-" });
    expect(screen.getByTitle("Reset zoom").textContent).toBe("25%");
    fireEvent.keyDown(window, { key: "0" });
    expect(screen.getByTitle("Reset zoom").textContent).toBe("100%");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByTestId("mermaid-overlay")).toBeNull();
    expect(scroller.classList.contains("no-scroll")).toBe(false);
    scroller.remove();
  });

  it("draws the expanded diagram at the width it has inline, not shrunk to its box", async () => {
    render(<MermaidDiagram code="graph A" />);
    await vi.waitFor(() => expect(pending.length).toBe(1));
    await settle(0, '<svg width="100%" viewBox="0 0 380 80" style="max-width: 400px;"></svg>');
    fireEvent.click(screen.getByTestId("mermaid-inline"));
    const svg = document.querySelector<SVGSVGElement>(".mermaid-expanded-diagram svg")!;
    // The padded viewBox keeps its proportions at mermaid's own width.
    expect([svg.style.width, svg.style.height, svg.style.maxWidth]).toEqual([
      "400px",
      "100px",
      "none",
    ]);
  });
});
