import { fireEvent, render, screen } from "@testing-library/react";
import { TomlViewer } from "./TomlViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const file = "# keep\n[a]\nx = 1 # one\ny = 2\n";

function type(label: string, text: string) {
  const field = screen.getByLabelText(label);
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

describe("TomlViewer", () => {
  it("says that an empty file is empty rather than showing a blank tree", () => {
    render(<TomlViewer content="" fileName="a.toml" />);
    expect(document.querySelector(".viewer-notice")!.textContent).toBe(
      "viewers.common.emptyDocument",
    );
  });

  it("shows the start of a reader's message that quotes a line of megabytes", () => {
    render(<TomlViewer content={"x".repeat(2_000_000)} fileName="min.toml" />);
    const message = document.querySelector(".parse-error")!.textContent!;
    expect(message.length).toBeLessThanOrEqual(1001);
    expect(message.endsWith("…")).toBe(true);
  });

  it("shows a date-time as written, and keeps it one when edited", () => {
    const onChange = vi.fn();
    const text = "when = 1979-05-27 07:32:00Z # local\n";
    const { unmount } = render(<TomlViewer content={text} fileName="a.toml" />);
    expect(document.querySelector(".data-tree-row")!.textContent).toContain("1979-05-27 07:32:00Z");
    unmount();
    render(<TomlViewer content={text} fileName="a.toml" previewOnly onChange={onChange} />);
    expect(screen.getByLabelText<HTMLInputElement>("when").value).toBe("1979-05-27 07:32:00Z");
    type("when", "1980-01-01");
    expect(onChange).toHaveBeenCalledExactlyOnceWith("when = 1980-01-01 # local\n");
  });

  it("writes only the edited value, and shows a refused edit until the next one", () => {
    const onChange = vi.fn();
    render(<TomlViewer content={file} fileName="a.toml" previewOnly onChange={onChange} />);
    type("a.x key", "y");
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alert").textContent).toContain("viewers.common.editRefused");
    // The field goes back to the name the file still has.
    expect(screen.getByLabelText<HTMLInputElement>("a.x key").value).toBe("x");
    type("a.x", "7");
    expect(onChange).toHaveBeenCalledExactlyOnceWith("# keep\n[a]\nx = 7 # one\ny = 2\n");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});
