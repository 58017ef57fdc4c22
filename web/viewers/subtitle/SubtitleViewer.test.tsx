import { fireEvent, render, screen } from "@testing-library/react";
import { SubtitleViewer } from "./SubtitleViewer";

// Texts are looked up by key here, so these tests do not follow the wording of the catalogue.
const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

const srt = "1\n00:00:01,500 --> 00:00:03,000\nHello\n\n2\n00:00:04,000 --> 00:00:05,000\nBye\n";

describe("SubtitleViewer", () => {
  it("shows cues with their times and the extension as label", () => {
    render(<SubtitleViewer content={srt} fileName="movie.srt" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^SRT/);
    const cells = [...document.querySelectorAll(".subtitle-table tbody tr")].map((tr) =>
      [...tr.children].map((td) => td.textContent),
    );
    expect(cells).toEqual([
      ["1", "00:00:01.500", "00:00:03.000", "Hello"],
      ["2", "00:00:04.000", "00:00:05.000", "Bye"],
    ]);
  });

  it("writes an SRT cue edit in SRT form on its own lines", () => {
    const onChange = vi.fn();
    render(<SubtitleViewer content={srt} fileName="movie.srt" previewOnly onChange={onChange} />);
    const start = screen.getByLabelText("start 2");
    fireEvent.focus(start);
    fireEvent.blur(start);
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.focus(start);
    fireEvent.change(start, { target: { value: "00:00:04.250" } });
    fireEvent.blur(start);
    expect(onChange).toHaveBeenCalledExactlyOnceWith(srt.replace("00:00:04,000", "00:00:04,250"));
    const text = screen.getByLabelText("text 1");
    fireEvent.focus(text);
    fireEvent.change(text, { target: { value: "Hi\nthere" } });
    fireEvent.blur(text);
    expect(onChange).toHaveBeenLastCalledWith(srt.replace("Hello", "Hi\nthere"));
  });

  it("shows ASS files without fields even while editing", () => {
    const ass = "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Hello";
    render(<SubtitleViewer content={ass} fileName="a.ass" previewOnly onChange={vi.fn()} />);
    expect(screen.getByText("Hello")).toBeTruthy();
    expect(document.querySelector("input, textarea")).toBeNull();
  });

  it("says so when there are no cues", () => {
    render(<SubtitleViewer content="nothing" fileName="a" />);
    expect(screen.getByTestId("viewer-header").textContent).toMatch(/^SUB/);
    expect(screen.getByText("viewers.subtitle.noCues")).toBeTruthy();
  });
});
