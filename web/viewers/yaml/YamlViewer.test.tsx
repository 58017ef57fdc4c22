import { fireEvent, render, screen } from "@testing-library/react";
import { YamlViewer } from "./YamlViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

describe("YamlViewer", () => {
  it.each([
    ["", false],
    ["# only a comment\n", false],
    ["", true],
  ])("says that %j is empty, without an error (preview pane: %s)", (content, previewOnly) => {
    render(<YamlViewer content={content} fileName="a.yaml" previewOnly={previewOnly} />);
    expect(document.querySelector(".parse-error")).toBeNull();
    expect(document.querySelectorAll(".data-tree-row")).toHaveLength(0);
    expect(document.querySelector(".viewer-notice")!.textContent).toBe(
      "viewers.common.emptyDocument",
    );
  });

  it("shows the reader's message for broken YAML, in the preview pane too", () => {
    const { unmount } = render(<YamlViewer content={"a: [1, 2"} fileName="a.yaml" />);
    const message = document.querySelector(".parse-error")!.textContent!;
    expect(message).not.toBe("");
    unmount();
    render(<YamlViewer content={"a: [1, 2"} fileName="a.yaml" previewOnly />);
    expect(document.querySelector(".viewer-notice")!.textContent).toBe(
      "viewers.common.unreadable" + message,
    );
  });

  it("shows each of several documents under its index and edits a block scalar in its lines", () => {
    const onChange = vi.fn();
    const text = "kind: Service\n---\nkind: Job\nrun: |\n  make\n  make test\n";
    render(<YamlViewer content={text} fileName="a.yaml" previewOnly onChange={onChange} />);
    expect(document.querySelector(".viewer-notice")).toBeNull();
    const paths = [...document.querySelectorAll(".data-tree-row")].map((row) =>
      row.getAttribute("data-path"),
    );
    expect(paths).toEqual(["0", "0.kind", "1", "1.kind", "1.run"]);
    const field = screen.getByLabelText<HTMLTextAreaElement>("1.run");
    expect(field.tagName).toBe("TEXTAREA");
    expect(field.value).toBe("make\nmake test\n");
    expect(field.rows).toBe(3);
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "make\nmake test\nmake install\n" } });
    expect(field.rows).toBe(4);
    fireEvent.blur(field);
    expect(onChange).toHaveBeenCalledWith(text + "  make install\n");
  });

  it("refuses with a notice an edit of a value that only an alias holds, and writes nothing", () => {
    const onChange = vi.fn();
    const text = "base: &b\n  x: 1\nd: *b\n";
    render(<YamlViewer content={text} fileName="a.yaml" previewOnly onChange={onChange} />);
    const field = screen.getByLabelText<HTMLInputElement>("d.x");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "2" } });
    fireEvent.blur(field);
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toContain("viewers.common.editRefused");
    expect(field.value).toBe("1");
  });
});
