import { act, render } from "@testing-library/react";
import type { Element as HastElement, Root } from "hast";
import { hastToReact } from "./hastToReact";
import { scrollToAnchor } from "./links";
import { packPiece } from "./pieceProtocol";
import { PiecedDocument } from "./PiecedDocument";
import type { MarkdownPieces } from "./useMarkdownPieces";

const scrollIntoArea = vi.hoisted(() => vi.fn());
vi.mock("../shared/scrollArea", () => ({ scrollIntoArea }));

// Observers that report only when told to.
let nearby: ((entries: { target: Element; isIntersecting: boolean }[]) => void) | null = null;
class FakeIntersectionObserver {
  constructor(callback: typeof nearby) {
    nearby = callback;
  }
  observe() {}
  disconnect() {}
}
class FakeResizeObserver {
  observe() {}
  disconnect() {}
}

beforeEach(() => {
  vi.stubGlobal("IntersectionObserver", FakeIntersectionObserver);
  vi.stubGlobal("ResizeObserver", FakeResizeObserver);
  scrollIntoArea.mockClear();
});
afterEach(() => vi.unstubAllGlobals());

const h = (tagName: string, properties: HastElement["properties"], text: string): HastElement => ({
  type: "element",
  tagName,
  properties,
  children: [{ type: "text", value: text }],
});

const piece = (i: number) =>
  packPiece({
    type: "root",
    children: [h("h2", { id: `part-${i}` }, `Part ${i}`), h("p", {}, `text ${i}`)],
  } as Root);

const ask = { want: vi.fn(), find: vi.fn() };
beforeEach(() => {
  ask.want.mockClear();
  ask.find.mockClear();
});

function doc(arrived: number, count = 5): MarkdownPieces {
  return {
    lengths: Array.from({ length: count }, () => 1000),
    text: Array.from({ length: count }, (_, i) => `## Part ${i}`.padEnd(1000)).join(""),
    pieces: Array.from({ length: arrived }, (_, i) => piece(i)),
    pending: arrived < count,
    ask,
  };
}

const drawn = (c: HTMLElement) =>
  [...c.querySelectorAll("[data-piece]")].map((p) => (p.hasAttribute("data-drawn") ? "x" : "."));

describe("a large document's pieces", () => {
  it("are drawn while near the view and stand as space of their height otherwise", () => {
    const { container } = render(<PiecedDocument pieces={doc(5)} components={{}} />);
    expect(drawn(container).join("")).toBe("x....");
    const space = container.querySelector<HTMLElement>("[data-piece='3']")!;
    expect(space.style.height).toBe("600px");
    const [first, , , fourth] = container.querySelectorAll("[data-piece]");
    act(() =>
      nearby!([
        { target: first!, isIntersecting: false },
        { target: fourth!, isIntersecting: true },
      ]),
    );
    expect(drawn(container).join("")).toBe("...x.");
    expect(container.querySelector("#part-3")?.textContent).toBe("Part 3");
    expect(container.querySelector("#part-0")).toBeNull();
  });

  it("draw the piece an anchor points into, then scroll to it", () => {
    const { container } = render(<PiecedDocument pieces={doc(5)} components={{}} />);
    act(() => void scrollToAnchor("part-4"));
    expect(drawn(container).join("")).toBe("x...x");
    expect(scrollIntoArea).toHaveBeenCalledWith(container.querySelector("#part-4"), "auto");
  });

  it("reach an anchor in a piece still on its way once it arrives", () => {
    const { container, rerender } = render(<PiecedDocument pieces={doc(2)} components={{}} />);
    let found = false;
    act(() => void (found = scrollToAnchor("part-3")));
    expect(found).toBe(true);
    expect(scrollIntoArea).not.toHaveBeenCalled();
    // Its piece is asked for ahead of the others.
    expect(ask.find.mock.calls[0]![0]).toContain("part-3");
    rerender(<PiecedDocument pieces={doc(4)} components={{}} />);
    expect(scrollIntoArea).toHaveBeenCalledWith(container.querySelector("#part-3"), "auto");
    // Once the document is complete, an id it does not hold goes nowhere.
    rerender(<PiecedDocument pieces={doc(5)} components={{}} />);
    expect(scrollToAnchor("missing")).toBe(false);
  });

  it("show a piece near the view as written until it arrives, and ask for it first", () => {
    const { container, rerender } = render(<PiecedDocument pieces={doc(1)} components={{}} />);
    const [first, , , fourth] = container.querySelectorAll("[data-piece]");
    act(() =>
      nearby!([
        { target: first!, isIntersecting: false },
        { target: fourth!, isIntersecting: true },
      ]),
    );
    const shown = container.querySelector("[data-piece='3']")!;
    expect(shown.textContent!.trim()).toBe("## Part 3");
    expect(shown.hasAttribute("data-drawn")).toBe(false);
    expect(ask.want).toHaveBeenLastCalledWith([3]);
    rerender(<PiecedDocument pieces={doc(5)} components={{}} />);
    expect(container.querySelector("#part-3")?.textContent).toBe("Part 3");
  });
});

describe("a piece drawn for the first time", () => {
  // Thirty paragraphs of 41 elements each: four slices of at most 400 elements.
  const big = (word: string): Root => ({
    type: "root",
    children: Array.from({ length: 30 }, (_, i) => ({
      type: "element",
      tagName: "p",
      properties: { id: `p-${i}` },
      children: Array.from({ length: 40 }, () => h("span", {}, `${word} ${i}`)),
    })),
  });
  const bigDoc = (tree: Root): MarkdownPieces => ({ ...doc(1, 1), pieces: [packPiece(tree)] });
  const frames: FrameRequestCallback[] = [];
  const nextFrame = () =>
    act(() => {
      for (const frame of frames.splice(0)) frame(0);
      vi.runOnlyPendingTimers();
    });
  const paragraphs = (c: HTMLElement) => c.querySelectorAll("p").length;
  beforeEach(() => {
    vi.useFakeTimers();
    frames.length = 0;
    vi.stubGlobal("requestAnimationFrame", (frame: FrameRequestCallback) => frames.push(frame));
  });
  afterEach(() => vi.useRealTimers());

  it("goes into the page a slice a frame, busy until whole, then as if drawn at once", () => {
    const { container, rerender } = render(
      <PiecedDocument pieces={bigDoc(big("old"))} components={{}} />,
    );
    const shownPiece = () => container.querySelector("[data-piece='0']")!;
    expect(paragraphs(container)).toBe(9);
    expect(shownPiece().getAttribute("aria-busy")).toBe("true");
    nextFrame();
    expect(paragraphs(container)).toBe(18);
    nextFrame();
    nextFrame();
    expect(paragraphs(container)).toBe(30);
    expect(shownPiece().hasAttribute("aria-busy")).toBe(false);
    const whole = render(<>{hastToReact(big("old"), {})}</>).container.innerHTML;
    expect(shownPiece().innerHTML).toBe(whole);

    // A new version of a piece on the page replaces it at once.
    rerender(<PiecedDocument pieces={bigDoc(big("new"))} components={{}} />);
    expect(paragraphs(container)).toBe(30);
    expect(shownPiece().textContent).toContain("new 29");
  });

  it("is drawn whole at once when an anchor points into it", () => {
    const { container } = render(<PiecedDocument pieces={bigDoc(big("x"))} components={{}} />);
    expect(container.querySelector("#p-25")).toBeNull();
    act(() => void scrollToAnchor("p-25"));
    expect(paragraphs(container)).toBe(30);
    expect(scrollIntoArea).toHaveBeenCalledWith(container.querySelector("#p-25"), "auto");
  });
});
