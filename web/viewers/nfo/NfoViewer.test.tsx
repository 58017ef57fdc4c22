import { fireEvent, render, screen } from "@testing-library/react";
import { NfoViewer } from "./NfoViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

describe("NfoViewer", () => {
  it("shows an XML file as a tree and its text in the raw view", () => {
    render(<NfoViewer content="<movie><title>T</title></movie>" fileName="m.nfo" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^NFO \/ XML/);
    expect(document.querySelector(".data-tree")!.textContent).toContain('title:"T"');
    fireEvent.click(screen.getByText("viewers.nfo.rawView"));
    expect(document.querySelector(".code-viewer")!.textContent).toContain("<title>T</title>");
  });

  it("says that a movie element that is not XML could not be read, with the reader's message", () => {
    render(<NfoViewer content="<movie><title>T</movie>" fileName="m.nfo" />);
    expect(document.querySelectorAll(".data-tree-row")).toHaveLength(0);
    expect(document.querySelector(".viewer-notice")!.textContent).toContain(
      "viewers.common.unreadable",
    );
    expect(document.querySelector(".viewer-notice-detail")!.textContent).not.toBe("");
    fireEvent.click(screen.getByText("viewers.nfo.rawView"));
    expect(document.querySelector(".code-viewer")!.textContent).toContain("<title>T</movie>");
  });

  it("shows ASCII art unchanged under the code page notice, and plain text without it", () => {
    const art = "█▀▀█ ░░ " + "x".repeat(50);
    const { unmount } = render(<NfoViewer content={art} fileName="r.nfo" />);
    expect(screen.getByText("viewers.nfo.cp437Notice")).toBeTruthy();
    expect(document.querySelector(".nfo-art")!.textContent).toBe(art);
    expect(screen.queryByText("viewers.nfo.rawView")).toBeNull();
    unmount();
    render(<NfoViewer content="Just a release note." fileName="r.nfo" />);
    expect(screen.queryByText("viewers.nfo.cp437Notice")).toBeNull();
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^NFO-/);
  });
});
