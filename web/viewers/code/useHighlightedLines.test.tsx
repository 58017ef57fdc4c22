import { act, render } from "@testing-library/react";
import { splitMarkup } from "./codeLines";
import { useHighlightedLines } from "./useHighlightedLines";

/** Workers that answer only when told, remembering what they were sent and whether they ended. */
class FakeWorker {
  static made: FakeWorker[] = [];
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onerror: (() => void) | null = null;
  sent: { content: string; language: string } | null = null;
  ended = false;
  constructor() {
    FakeWorker.made.push(this);
  }
  postMessage(data: { content: string; language: string }) {
    this.sent = data;
  }
  terminate() {
    this.ended = true;
  }
  answer(html: string) {
    if (!this.ended) this.onmessage?.({ data: splitMarkup(html) });
  }
}

function Probe({ content, language }: { content: string; language: string }) {
  const lines = useHighlightedLines(content, language);
  return <output>{lines ? lines.text : "plain"}</output>;
}

describe("useHighlightedLines with a worker", () => {
  beforeEach(() => {
    FakeWorker.made = [];
    vi.stubGlobal("Worker", FakeWorker);
  });
  afterEach(() => vi.unstubAllGlobals());

  it("shows plain text until the answer, never an older text's colours, and keeps the last", () => {
    const { container, rerender, unmount } = render(<Probe content="a" language="ts" />);
    const first = FakeWorker.made[0]!;
    expect(first.sent).toEqual({ content: "a", language: "ts" });
    expect(container.textContent).toBe("plain");
    rerender(<Probe content="b" language="ts" />);
    expect(first.ended).toBe(true);
    act(() => first.answer("<span>a</span>"));
    expect(container.textContent).toBe("plain");
    const second = FakeWorker.made[1]!;
    act(() => second.answer("<span>b</span>"));
    expect(container.textContent).toBe("<span>b</span>\n");
    expect(second.ended).toBe(true);
    unmount();
    // The same text again: its colours at once, with no worker.
    const again = render(<Probe content="b" language="ts" />);
    expect(again.container.textContent).toBe("<span>b</span>\n");
    expect(FakeWorker.made).toHaveLength(2);
    // A new language is a new job, and leaving ends it.
    again.rerender(<Probe content="b" language="js" />);
    expect(again.container.textContent).toBe("plain");
    again.unmount();
    expect(FakeWorker.made[2]!.ended).toBe(true);
  });
});
