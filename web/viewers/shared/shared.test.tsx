import "@/locales/i18n";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import { CommitInput } from "./CommitField";
import { buildErrorReport } from "./errorReport";
import { useToolbarControls } from "./useToolbarControls";
import { ViewerErrorBoundary } from "./ViewerErrorBoundary";

describe("useToolbarControls", () => {
  function Viewer(props: {
    previewOnly: boolean;
    onToolbarControls?: (c: ReactNode | null) => void;
  }) {
    const [n, setN] = useState(0);
    useToolbarControls(props.onToolbarControls, props.previewOnly, () => <span>count {n}</span>, [
      n,
    ]);
    return <button onClick={() => setN(n + 1)}>inc</button>;
  }

  // The panel stores the fragment in its state and passes a fresh arrow on every render.
  function Panel({ previewOnly, show = true }: { previewOnly: boolean; show?: boolean }) {
    const [controls, setControls] = useState<ReactNode | null>(null);
    const [renders, setRenders] = useState(0);
    return (
      <div>
        <div data-testid="toolbar">{controls}</div>
        {show && (
          <Viewer
            previewOnly={previewOnly}
            onToolbarControls={(c) => {
              setControls(c);
              if (renders < 1000) setRenders((r) => r + 1);
            }}
          />
        )}
      </div>
    );
  }

  it("hands the fragment over in the preview pane, follows its state and withdraws it", () => {
    const { rerender } = render(<Panel previewOnly />);
    expect(screen.getByTestId("toolbar").textContent).toBe("count 0");
    fireEvent.click(screen.getByText("inc"));
    expect(screen.getByTestId("toolbar").textContent).toBe("count 1");
    rerender(<Panel previewOnly show={false} />);
    expect(screen.getByTestId("toolbar").textContent).toBe("");
  });

  it("hands nothing over outside the preview pane", () => {
    render(<Panel previewOnly={false} />);
    expect(screen.getByTestId("toolbar").textContent).toBe("");
  });
});

describe("CommitInput", () => {
  it("commits on blur or Enter only when the text changed; Escape drops the edit", () => {
    const onCommit = vi.fn();
    render(<CommitInput value="abc" onCommit={onCommit} aria-label="f" />);
    const input = screen.getByLabelText("f") as HTMLInputElement;
    fireEvent.focus(input);
    fireEvent.blur(input);
    expect(onCommit).not.toHaveBeenCalled();

    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: "abd" } });
    fireEvent.change(input, { target: { value: "abc" } });
    fireEvent.blur(input);
    expect(onCommit).not.toHaveBeenCalled();

    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: "xyz" } });
    fireEvent.keyDown(input, { key: "Escape" });
    fireEvent.blur(input);
    expect(onCommit).not.toHaveBeenCalled();
    expect(input.value).toBe("abc");

    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: "new" } });
    fireEvent.blur(input);
    expect(onCommit).toHaveBeenCalledExactlyOnceWith("new");
  });
});

describe("ViewerErrorBoundary", () => {
  function Boom({ content }: { content: string }): ReactNode {
    if (content.includes("bad")) throw new Error("exploded");
    return <p>ok {content}</p>;
  }

  it("shows the fallback, retries, shows raw text and resets on new content", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const { rerender } = render(
      <ViewerErrorBoundary fileName="a.txt" content="bad <b>x</b>">
        <Boom content="bad <b>x</b>" />
      </ViewerErrorBoundary>,
    );
    expect(screen.getByText("Error rendering file")).toBeTruthy();
    expect(log.mock.calls.some((c) => c[0] === "ViewerErrorBoundary caught error:")).toBe(true);

    fireEvent.click(screen.getByText("View as text"));
    expect(screen.getByText("bad <b>x</b>")).toBeTruthy();
    expect(document.querySelector("b")).toBeNull();

    rerender(
      <ViewerErrorBoundary fileName="a.txt" content="fine">
        <Boom content="fine" />
      </ViewerErrorBoundary>,
    );
    expect(screen.getByText("ok fine")).toBeTruthy();
    log.mockRestore();
  });

  it("offers no raw view for empty content", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <ViewerErrorBoundary fileName="a.txt" content="">
        <Boom content="bad" />
      </ViewerErrorBoundary>,
    );
    expect(screen.queryByText("View as text")).toBeNull();
    log.mockRestore();
  });

  it("copies a report and shows the copied text", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(
      <ViewerErrorBoundary fileName="a.txt" content="bad">
        <Boom content="bad" />
      </ViewerErrorBoundary>,
    );
    await act(async () => {
      fireEvent.click(screen.getByText("Copy error report"));
    });
    expect(String(writeText.mock.calls[0]![0])).toMatch(
      /^File: a\.txt\nError: exploded\n\nStack:\n/,
    );
    expect(screen.getByText("Copied")).toBeTruthy();
    log.mockRestore();
  });
});

describe("buildErrorReport", () => {
  it("fills the fixed texts in for missing parts", () => {
    expect(buildErrorReport(undefined, null, null)).toBe("File: unknown\nError: Unknown error");
    expect(buildErrorReport("x", { message: "m" }, "\n    at Y")).toBe(
      "File: x\nError: m\n\nComponent Stack:\n\n    at Y",
    );
  });
});
