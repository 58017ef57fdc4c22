import { fireEvent, render, screen } from "@testing-library/react";
import { resetStores } from "@/workspace/testStores";
import { completeDiffTab, pendingDiffTab } from "./diffContent";

const seen = vi.hoisted(() => ({
  props: null as Record<string, unknown> | null,
  themes: [] as string[],
}));

vi.mock("@/workspace/editor/monacoBundle", () => ({
  monaco: {
    editor: {
      defineTheme: (name: string) => seen.themes.push(name),
      setTheme: () => {},
    },
  },
}));
vi.mock("@monaco-editor/react", () => ({
  DiffEditor: (props: Record<string, unknown>) => {
    seen.props = props;
    return <div className="fake-diff-editor" />;
  },
}));

const { DiffViewer } = await import("./DiffViewer");

beforeEach(() => {
  resetStores();
  seen.props = null;
  seen.themes = [];
});

describe("DiffViewer", () => {
  it.each([["{broken"], ["null"]])("shows only the fixed text for %j", (content) => {
    const { container } = render(<DiffViewer content={content} fileName="x" />);
    expect(container.textContent).toBe("Invalid diff data");
  });

  it("tells how to finish a pending comparison", () => {
    const tab = pendingDiffTab({ path: "/p/a.md", name: "a.md" }, "alpha");
    render(<DiffViewer content={tab.content} fileName={tab.name} />);
    expect(document.querySelector(".diff-header")?.textContent).toBe("DIFF-a.md↔...");
    expect(screen.getByText(/Right-click another file in the tree/)).toBeTruthy();
    expect(seen.props).toBeNull();
  });

  it("shows both texts read-only in the app theme, side by side until switched", () => {
    const tab = completeDiffTab(
      { path: "/p/a.md", name: "a.md" },
      "alpha",
      { path: "/p/b.md", name: "b.md" },
      "beta",
    );
    render(<DiffViewer content={tab.content} fileName={tab.name} />);
    expect(seen.props).toMatchObject({
      original: "alpha",
      modified: "beta",
      language: "markdown",
      theme: "tavin-app",
      keepCurrentOriginalModel: true,
      keepCurrentModifiedModel: true,
    });
    expect(seen.props!.options).toMatchObject({
      readOnly: true,
      renderSideBySide: true,
      lineHeight: 1.6,
      minimap: { enabled: false },
      wordWrap: "off",
      scrollBeyondLastLine: false,
    });
    expect(seen.themes).toContain("tavin-app");
    fireEvent.click(screen.getByText("Inline"));
    expect((seen.props!.options as { renderSideBySide: boolean }).renderSideBySide).toBe(false);
    expect(screen.getByText("Inline").getAttribute("aria-pressed")).toBe("true");
  });
});
