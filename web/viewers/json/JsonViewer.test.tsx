import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { JsonViewer } from "./JsonViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const file =
  '{\n    "server": {"host": "h", "port": 80},\n    "api_key": "abc",\n    "list": [1, 2]\n}\n';

function rows() {
  return [...document.querySelectorAll(".data-tree-row")].map((row) => row.textContent);
}

describe("JsonViewer", () => {
  it("reads inside the closed containers of a large document only those drawn", () => {
    // Each item counts the reads of its members: the tree of a million values must cost only
    // what it draws.
    let reads = 0;
    const item = (i: number) =>
      new Proxy(
        { id: i, tags: ["a"] },
        { get: (target, key) => (reads++, Reflect.get(target, key)) },
      );
    const items = Array.from({ length: 20000 }, (_, i) => item(i));
    const parse = vi.spyOn(JSON, "parse").mockReturnValueOnce({ items });
    render(<JsonViewer content="{}" fileName="big.json" />);
    parse.mockRestore();
    expect(rows().slice(0, 2)).toEqual(["▼items:", "▶0:{viewers.json.keys}"]);
    expect(reads).toBeLessThanOrEqual(2 * (rows().length - 1));
  });

  it("shows a value of megabytes cut at 10,000 characters of each line, and copies it whole", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    Object.assign(navigator, { clipboard: { writeText } });
    const data = "d".repeat(1_000_000);
    render(<JsonViewer content={JSON.stringify({ data, lines: "a\nb" })} fileName="blob.json" />);
    expect(rows()).toEqual([`data:"${"d".repeat(10_000)}…"`, 'lines:"a\nb"']);
    fireEvent.click(within(document.querySelector(".data-tree-row")!).getByRole("button"));
    await waitFor(() => expect(writeText).toHaveBeenCalledWith(data));
  });

  it("reads a text of megabytes in slices, then shows its tree or the reader's message", async () => {
    const items = Array.from({ length: 40000 }, (_, i) => ({ id: i, name: `item ${i}` }));
    const text = JSON.stringify({ items }, null, 2);
    expect(text.length).toBeGreaterThan(1 << 20);
    const { unmount } = render(<JsonViewer content={text} fileName="big.json" />);
    expect(rows()).toEqual([]);
    await waitFor(() => expect(rows().slice(0, 2)).toEqual(["▼items:", "▶0:{viewers.json.keys}"]), {
      timeout: 5000,
    });
    unmount();

    const broken = `${text.slice(0, -2)},}`;
    let message = "";
    try {
      JSON.parse(broken);
    } catch (error) {
      message = (error as Error).message;
    }
    render(<JsonViewer content={broken} fileName="big.json" />);
    expect(await screen.findByText(message, undefined, { timeout: 5000 })).toBeTruthy();
  });

  it("shows the tree with top-level containers open and masks secrets until hovered", () => {
    render(<JsonViewer content={file} fileName="a.json" />);
    expect(rows()).toEqual([
      "▼server:",
      'host:"h"',
      "port:80",
      "api_key:••••••",
      "▼list:",
      "0:1",
      "1:2",
    ]);
    const masked = document.querySelector(".masked-value")!;
    fireEvent.mouseEnter(masked);
    expect(masked.textContent).toBe("abc");
    fireEvent.click(screen.getByText("viewers.common.maskSecrets"));
    expect(rows()[3]).toBe('api_key:"abc"');
  });

  it("expands and collapses everything and switches to the graph and raw views", () => {
    render(<JsonViewer content={file} fileName="a.json" />);
    fireEvent.click(screen.getByText("viewers.json.collapseAll"));
    expect(rows()).toEqual([
      "▶server:{viewers.json.keys}",
      "api_key:••••••",
      "▶list:[viewers.json.items]",
    ]);
    fireEvent.click(screen.getByText("viewers.json.expandAll"));
    expect(rows()).toHaveLength(7);
    fireEvent.click(screen.getByText("viewers.json.graphView"));
    expect(document.querySelectorAll(".graph-box")).toHaveLength(3);
    fireEvent.click(screen.getByText("viewers.json.rawView"));
    expect(document.querySelector(".code-viewer")!.textContent).toContain('"api_key"');
  });

  it("shows the parser's message and the text for broken JSON", () => {
    render(<JsonViewer content="{ nope" fileName="a.json" />);
    expect(document.querySelector(".parse-error")!.textContent).toMatch(/JSON/);
    expect(document.querySelector(".code-viewer")!.textContent).toContain("{ nope");
  });

  it("writes only the edited value and nothing for a field left unchanged", () => {
    const onChange = vi.fn();
    render(<JsonViewer content={file} fileName="a.json" previewOnly onChange={onChange} />);
    const port = screen.getByLabelText("server.port") as HTMLInputElement;
    fireEvent.focus(port);
    fireEvent.blur(port);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(port);
    fireEvent.change(port, { target: { value: "8080" } });
    fireEvent.blur(port);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(file.replace("80}", "8080}"));
  });

  it("renames a leaf key and refuses a name its parent already has", () => {
    const onChange = vi.fn();
    render(<JsonViewer content={file} fileName="a.json" previewOnly onChange={onChange} />);
    const key = screen.getByLabelText("server.host key");
    fireEvent.focus(key);
    fireEvent.change(key, { target: { value: "port" } });
    fireEvent.blur(key);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(key);
    fireEvent.change(key, { target: { value: "name" } });
    fireEvent.blur(key);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(file.replace('"host"', '"name"'));
  });

  it("refuses with a notice an edit that only a whole rewrite could write, and writes nothing", () => {
    const onChange = vi.fn();
    const text = '{"a": 1, "a": 2}';
    render(<JsonViewer content={text} fileName="a.json" previewOnly onChange={onChange} />);
    const key = screen.getByLabelText<HTMLInputElement>("a key");
    fireEvent.focus(key);
    fireEvent.change(key, { target: { value: "b" } });
    fireEvent.blur(key);
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toContain("viewers.common.editRefused");
    expect(key.value).toBe("a");
  });

  it.each([
    ["x.y", "4", '{"x": {"y": 1}, "x.y": 4}'],
    ["x.y key", "z", '{"x": {"y": 1}, "z": 3}'],
  ])("edits %s, the member whose key holds a full stop, not the nested one", (label, text, out) => {
    const onChange = vi.fn();
    const content = '{"x": {"y": 1}, "x.y": 3}';
    render(<JsonViewer content={content} fileName="a.json" previewOnly onChange={onChange} />);
    const field = screen.getAllByLabelText<HTMLInputElement>(label).at(-1)!;
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledWith(out);
  });

  it("hands its controls to the toolbar in the preview pane and withdraws them", () => {
    const onToolbarControls = vi.fn();
    const { unmount } = render(
      <JsonViewer
        content={file}
        fileName="a.json"
        previewOnly
        onToolbarControls={onToolbarControls}
      />,
    );
    expect(screen.queryByTestId("viewer-header")).toBeNull();
    const controls = onToolbarControls.mock.calls.at(-1)![0];
    const { container } = render(<div>{controls}</div>);
    expect(within(container).getByText("viewers.json.expandAll")).toBeTruthy();
    act(() => unmount());
    expect(onToolbarControls.mock.calls.at(-1)![0]).toBeNull();
  });
});
