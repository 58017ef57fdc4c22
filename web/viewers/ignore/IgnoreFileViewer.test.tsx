import { fireEvent, render, screen } from "@testing-library/react";
import { IgnoreFileViewer } from "./IgnoreFileViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const gitignore = "node_modules/\n\n# Logs\n# *.log\n!keep.log\n";

describe("IgnoreFileViewer", () => {
  it("shows sections, rules and the tool label", () => {
    render(<IgnoreFileViewer content={gitignore} fileName=".gitignore" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^GIT/);
    const titles = [...document.querySelectorAll(".collapsible-section > button")].map(
      (b) => b.textContent,
    );
    expect(titles).toEqual([
      "▼viewers.ignore.generalSectionviewers.ignore.entries",
      "▼Logsviewers.ignore.disabledviewers.ignore.entries",
    ]);
    const log = screen.getByRole("switch", { name: "*.log" }) as HTMLButtonElement;
    expect(log.getAttribute("aria-checked")).toBe("false");
    expect(log.disabled).toBe(true); // no onChange
  });

  it("switches a rule by rewriting its line only", () => {
    const onChange = vi.fn();
    render(
      <IgnoreFileViewer
        content={gitignore}
        fileName=".gitignore"
        previewOnly
        onChange={onChange}
      />,
    );
    fireEvent.click(screen.getByLabelText("*.log"));
    expect(onChange).toHaveBeenLastCalledWith(gitignore.replace("# *.log", "*.log"));
    fireEvent.click(screen.getByLabelText("keep.log"));
    expect(onChange).toHaveBeenLastCalledWith(gitignore.replace("!keep.log", "# !keep.log"));
  });

  it("shows crawler rules switched on and unchangeable", () => {
    const onChange = vi.fn();
    render(
      <IgnoreFileViewer
        content={"User-agent: *\nDisallow:\nDisallow: /x/"}
        fileName="robots.txt"
        previewOnly
        onChange={onChange}
      />,
    );
    const empty = screen.getByRole("switch", { name: "(Disallow)" }) as HTMLButtonElement;
    expect(empty.getAttribute("aria-checked")).toBe("true");
    expect(empty.disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("/x/"));
    expect(onChange).not.toHaveBeenCalled();
  });
});
