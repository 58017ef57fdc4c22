import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { createRef } from "react";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { EpubReader } from "./EpubReader";
import { EpubViewer, type EpubViewerHandle } from "./EpubViewer";

const keyTranslation = vi.hoisted(() => ({ t: (key: string) => key }));
vi.mock("react-i18next", async (importOriginal) => ({
  ...(await importOriginal<typeof import("react-i18next")>()),
  useTranslation: () => keyTranslation,
}));

// epub.js needs real frames; a book whose readiness the test controls stands in for it.
const epub = vi.hoisted(() => {
  const state = {
    books: [] as ReturnType<typeof makeBook>[],
    renditionOptions: [] as Record<string, unknown>[],
  };
  function makeBook(input: ArrayBuffer, options: Record<string, unknown>) {
    let release!: () => void;
    const ready = new Promise<void>((r) => (release = r));
    const listeners: Record<string, (l: unknown) => void> = {};
    const rendition = {
      themes: { default: vi.fn(), fontSize: vi.fn() },
      on: (name: string, cb: (l: unknown) => void) => void (listeners[name] = cb),
      display: vi.fn(async () => {}),
      prev: vi.fn(async () => {}),
      next: vi.fn(async () => {}),
      relocate: (l: unknown) => listeners.relocated?.(l),
    };
    const bookListeners: Record<string, (e: unknown) => void> = {};
    return {
      input,
      options,
      release,
      ready,
      on: (name: string, cb: (e: unknown) => void) => void (bookListeners[name] = cb),
      failToOpen: (e: unknown) => bookListeners.openFailed?.(e),
      destroy: vi.fn(),
      rendition,
      loaded: {
        metadata: Promise.resolve({ title: "The Book" }),
        navigation: Promise.resolve({
          toc: [
            {
              href: "part.xhtml",
              label: "Part",
              subitems: [{ href: "ch-two.xhtml#top", label: " Two " }],
            },
          ],
        }),
      },
      renderTo: vi.fn((_el: Element, o: Record<string, unknown>) => {
        state.renditionOptions.push(o);
        return rendition;
      }),
    };
  }
  return { state, makeBook };
});
vi.mock("epubjs", () => ({
  default: (input: ArrayBuffer, options: Record<string, unknown>) => {
    const book = epub.makeBook(input, options);
    epub.state.books.push(book);
    return book;
  },
}));

const SRC = "data:application/epub+zip;base64,UEsDBA==";

beforeEach(() => {
  epub.state.books = [];
  epub.state.renditionOptions = [];
});

describe("EpubViewer", () => {
  it("opens the book, reports its title, contents and chapter, and offers prev, next and displayChapter", async () => {
    useSettingsStore.setState({ fontSize: 20, allowScriptsByDefault: true });
    const onBookTitle = vi.fn();
    const onTocLoad = vi.fn();
    const onChapterChange = vi.fn();
    const ref = createRef<EpubViewerHandle>();
    render(
      <EpubViewer
        ref={ref}
        src={SRC}
        fileName="b.epub"
        onBookTitle={onBookTitle}
        onTocLoad={onTocLoad}
        onChapterChange={onChapterChange}
      />,
    );
    expect(screen.getByText("viewers.epub.loading")).toBeTruthy();
    const book = epub.state.books[0]!;
    expect(book.options).toEqual({ encoding: "binary", replacements: "blobUrl" });
    expect([...new Uint8Array(book.input)]).toEqual([0x50, 0x4b, 3, 4]);
    await act(async () => book.release());
    await waitFor(() => expect(screen.queryByText("viewers.epub.loading")).toBeNull());
    expect(onBookTitle).toHaveBeenCalledWith("The Book");
    expect(onTocLoad.mock.calls[0]![0][0].label).toBe("Part");
    // Scripts stay off even with the setting on.
    expect(epub.state.renditionOptions).toEqual([
      {
        width: "100%",
        height: "100%",
        spread: "none",
        flow: "scrolled-doc",
        allowScriptedContent: false,
      },
    ]);
    expect(book.rendition.themes.fontSize).toHaveBeenLastCalledWith("125%");
    act(() =>
      book.rendition.relocate({
        start: { href: "OEBPS/ch-two.xhtml" },
        atStart: false,
        atEnd: true,
      }),
    );
    expect(onChapterChange).toHaveBeenLastCalledWith({
      currentChapter: "Two",
      atStart: false,
      atEnd: true,
    });
    ref.current!.next();
    ref.current!.prev();
    ref.current!.displayChapter("ch-two.xhtml#top");
    expect(book.rendition.next).toHaveBeenCalledOnce();
    expect(book.rendition.prev).toHaveBeenCalledOnce();
    expect(book.rendition.display).toHaveBeenLastCalledWith("ch-two.xhtml#top");
    act(() => useSettingsStore.setState({ fontSize: 15 }));
    expect(book.rendition.themes.fontSize).toHaveBeenLastCalledWith("94%");
  });

  it("destroys a book still opening when the viewer goes, and renders nothing into it", async () => {
    const onBookTitle = vi.fn();
    const { unmount } = render(
      <EpubViewer src={SRC} fileName="b.epub" onBookTitle={onBookTitle} />,
    );
    const book = epub.state.books[0]!;
    unmount();
    expect(book.destroy).toHaveBeenCalled();
    await act(async () => book.release());
    expect(onBookTitle).not.toHaveBeenCalled();
    expect(book.renderTo).not.toHaveBeenCalled();
  });

  it("a new source destroys the open book and opens the new one", async () => {
    const { rerender } = render(<EpubViewer src={SRC} fileName="a.epub" />);
    rerender(<EpubViewer src={"data:application/epub+zip;base64,UEsFBg=="} fileName="b.epub" />);
    expect(epub.state.books).toHaveLength(2);
    expect(epub.state.books[0]!.destroy).toHaveBeenCalled();
    expect(epub.state.books[1]!.destroy).not.toHaveBeenCalled();
  });

  it("shows the error view, and logs, when the book cannot be opened (not a zip, no container)", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<EpubViewer src={SRC} fileName="damaged.epub" />);
    const book = epub.state.books[0]!;
    await act(async () => book.failToOpen(new Error("Cannot load book at /")));
    await screen.findByText("viewers.epub.error");
    expect(screen.getByText("damaged.epub")).toBeTruthy();
    expect(screen.queryByText("viewers.epub.loading")).toBeNull();
    expect(log).toHaveBeenCalledWith("Failed to load EPUB:", expect.any(Error));
    expect(book.renderTo).not.toHaveBeenCalled();
  });

  it("shows the error view, and logs, when the source is not Base64", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    render(<EpubViewer src="data:application/epub+zip;base64,%%%" fileName="bad.epub" />);
    await screen.findByText("viewers.epub.error");
    expect(screen.getByText("bad.epub")).toBeTruthy();
    expect(log).toHaveBeenCalledWith("Failed to load EPUB:", expect.anything());
  });
});

describe("EpubReader", () => {
  it("keeps what the book reports in its bar and chapter list, and turns the book from both", async () => {
    useSettingsStore.setState({ tocVisible: true, tocPosition: "left" });
    const { rerender } = render(<EpubReader src={SRC} fileName="b.epub" />);
    const bar = () => document.querySelector(".epub-bar")!.textContent;
    const buttons = () =>
      ["viewers.epub.previousChapter", "viewers.epub.nextChapter"].map(
        (title) => (screen.getByTitle(title) as HTMLButtonElement).disabled,
      );
    // The bar stands before the book has loaded, named after the file, with nothing to turn to.
    expect(bar()).toBe("b.epub");
    expect(buttons()).toEqual([true, true]);
    await waitFor(() => expect(epub.state.books).toHaveLength(1));
    const book = epub.state.books[0]!;
    await act(async () => book.release());
    await waitFor(() => expect(bar()).toBe("The Book"));
    act(() =>
      book.rendition.relocate({ start: { href: "ch-two.xhtml" }, atStart: false, atEnd: true }),
    );
    expect(bar()).toBe("The BookTwo");
    expect(buttons()).toEqual([false, true]);
    fireEvent.click(screen.getByTitle("viewers.epub.previousChapter"));
    expect(book.rendition.prev).toHaveBeenCalledOnce();
    // The list stands on the chosen side with its handle, the current chapter marked.
    const row = document.querySelector(".toc-sidebar")!.parentElement!;
    expect([...row.children].map((el) => el.tagName)).toEqual(["ASIDE", "DIV", "DIV"]);
    const two = screen.getByRole("button", { name: "Two" });
    expect(two.getAttribute("aria-current")).toBe("true");
    fireEvent.click(two);
    expect(book.rendition.display).toHaveBeenLastCalledWith("ch-two.xhtml#top");

    // Another book starts with nothing reported.
    rerender(<EpubReader src={"data:application/epub+zip;base64,UEsFBg=="} fileName="c.epub" />);
    expect(bar()).toBe("c.epub");
    expect(buttons()).toEqual([true, true]);
    expect(document.querySelector(".toc-sidebar")).toBeNull();
  });

  it("leaves both chapter buttons off for a book that cannot be opened", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<EpubReader src={SRC} fileName="damaged.epub" />);
    await waitFor(() => expect(epub.state.books).toHaveLength(1));
    act(() => epub.state.books[0]!.failToOpen(new Error("no container")));
    await screen.findByText("viewers.epub.error");
    for (const title of ["viewers.epub.previousChapter", "viewers.epub.nextChapter"]) {
      expect((screen.getByTitle(title) as HTMLButtonElement).disabled).toBe(true);
    }
  });
});
