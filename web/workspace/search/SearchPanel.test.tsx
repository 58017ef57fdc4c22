import { act, fireEvent, render, screen } from "@testing-library/react";
import { installFakeBridge, removeFakeBridge, type FakeHandler } from "@/framework/testing";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { flushPromises, resetStores } from "@/workspace/testStores";
import { BATCH, FIRST_CARDS } from "./ResultList";
import { SearchPanel } from "./SearchPanel";
import type { FileSearchResult } from "./searchRequest";

const FOLDER = "/p";

function result(name: string, matchCount: number): FileSearchResult {
  return {
    filePath: `${FOLDER}/docs/${name}`,
    fileName: name,
    matches: Array.from({ length: matchCount }, (_, i) => ({
      lineNumber: i + 1,
      lineContent: `line ${i + 1} test`,
      matchStart: `line ${i + 1} `.length,
      matchEnd: `line ${i + 1} test`.length,
    })),
  };
}

function bridge(search: FakeHandler) {
  return installFakeBridge({
    search_files: search,
    read_file_content: ({ path }) => `text of ${path}`,
  });
}

const queryField = () => screen.getByPlaceholderText("Search in files...") as HTMLInputElement;
const searchCalls = (fake: ReturnType<typeof bridge>) =>
  fake.calls.filter((c) => c.cmd === "search_files").map((c) => c.args);

async function searchFor(text: string) {
  fireEvent.change(queryField(), { target: { value: text } });
  fireEvent.keyDown(queryField(), { key: "Enter" });
  await act(flushPromises);
}

beforeEach(() => {
  resetStores();
  useAppStore.setState({ selectedFolder: FOLDER });
});
afterEach(removeFakeBridge);

describe("SearchPanel", () => {
  it("sends the trimmed query, the options and the folder text as typed", async () => {
    const fake = bridge(() => []);
    render(<SearchPanel />);
    expect(document.activeElement).toBe(queryField());
    await searchFor("   ");
    expect(searchCalls(fake)).toHaveLength(0);

    fireEvent.click(screen.getByLabelText("Match case"));
    fireEvent.change(screen.getByPlaceholderText("Extensions (e.g. md, txt)"), {
      target: { value: ".md, ts ,,js" },
    });
    const folderField = screen.getByPlaceholderText("Folder (e.g. docs)");
    fireEvent.change(folderField, { target: { value: " docs " } });
    // Enter in the other fields starts nothing.
    fireEvent.keyDown(folderField, { key: "Enter" });
    await searchFor("  foo  ");
    expect(searchCalls(fake)).toEqual([
      {
        path: FOLDER,
        query: "foo",
        options: {
          caseSensitive: true,
          regex: false,
          extensionFilter: ["md", "ts", "js"],
          folderFilter: " docs ",
        },
      },
    ]);
    fireEvent.change(queryField(), { target: { value: "foo bar" } });
    expect(screen.getByText('No results for "foo bar"')).toBeTruthy();
  });

  it("uses the project's extensions when none are typed", async () => {
    const fake = bridge(() => []);
    const project = useProjectsStore.getState().addProject(FOLDER, "p");
    useProjectsStore.getState().setFileTypeFilter(project.id, {
      enabledExtensions: ["md", ""],
      scannedAt: 1,
    });
    render(<SearchPanel />);
    await searchFor("x");
    expect((searchCalls(fake)[0].options as { extensionFilter: string[] }).extensionFilter).toEqual(
      ["md", ""],
    );
  });

  it("shows the native message of a failed search in the error colour", async () => {
    bridge(() => {
      throw "Invalid regex: missing )";
    });
    render(<SearchPanel />);
    fireEvent.click(screen.getByLabelText("Regular expression"));
    await searchFor("(a");
    expect(document.querySelector(".search-error")?.textContent).toBe("Invalid regex: missing )");
  });

  it.each([
    [499, "499 files found"],
    [500, "The list stops at 500 files; more may match"],
  ])("counts %i files as %s", async (files, text) => {
    // An observer that never reports keeps the list at its first page: drawing them all is slow.
    vi.stubGlobal(
      "IntersectionObserver",
      class {
        observe() {}
        disconnect() {}
      },
    );
    try {
      bridge(() => Array.from({ length: files }, (_, i) => result(`f${i}.md`, 1)));
      render(<SearchPanel />);
      await searchFor("test");
      expect(document.querySelector(".search-count")?.textContent).toBe(text);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it("says when the reply was cut at its size bound, and only then", async () => {
    const cut = { ...result("big.md", 2), truncated: true };
    bridge(({ query }) => (query === "cut" ? [result("a.md", 1), cut] : [result("a.md", 1)]));
    render(<SearchPanel />);
    await searchFor("whole");
    expect(document.querySelector(".search-cut")).toBeNull();
    await searchFor("cut");
    expect(document.querySelector(".search-cut")?.textContent).toBe(
      "The list was cut short: more matches than one search can show. Narrow the search to see the rest",
    );
  });

  it("never lets an older reply replace a newer one", async () => {
    const replies: Record<string, (value: FileSearchResult[]) => void> = {};
    bridge(({ query }) => new Promise((resolve) => (replies[String(query)] = resolve)));
    render(<SearchPanel />);
    await searchFor("old");
    await searchFor("new");
    await act(async () => replies.new([result("new.md", 1)]));
    await act(async () => replies.old([result("old.md", 1)]));
    await act(flushPromises);
    expect(screen.getByText("new.md")).toBeTruthy();
    expect(screen.queryByText("old.md")).toBeNull();
    expect(screen.getByText("1 file found")).toBeTruthy();
  });

  it("shows up to five matches at once, else three and a row that expands the card", async () => {
    bridge(() => [result("five.md", 5), result("six.md", 6), result("name.md", 0)]);
    render(<SearchPanel />);
    await searchFor("test");
    expect(screen.getByText("3 files found")).toBeTruthy();
    const cards = document.querySelectorAll(".search-result-card");
    const rows = (i: number) => cards[i].querySelectorAll(".search-result-row").length;
    expect([rows(0), rows(1), rows(2)]).toEqual([5, 3, 0]);
    expect(cards[1].querySelector(".search-result-header")?.textContent).toContain("6 matches");
    expect(cards[1].querySelector(".search-result-header")?.textContent).toContain("docs/six.md");
    fireEvent.click(screen.getByText("Show 3 more matches..."));
    expect(rows(1)).toBe(6);
    expect(useAppStore.getState().tabs).toHaveLength(0);
    expect(cards[2].textContent).not.toContain("match");
  });

  it("emphasises exactly the matched characters after multi-byte ones, as text", async () => {
    const line = "naïve café <b>test</b>";
    const start = new TextEncoder().encode("naïve café <b>").length;
    bridge(() => [
      {
        filePath: `${FOLDER}/a.md`,
        fileName: "a.md",
        matches: [{ lineNumber: 7, lineContent: line, matchStart: start, matchEnd: start + 4 }],
      },
    ]);
    render(<SearchPanel />);
    await searchFor("test");
    expect(document.querySelector(".search-match-hit")?.textContent).toBe("test");
    expect(document.querySelector(".search-match-line")?.textContent).toBe(line);
    expect(document.querySelector(".search-match-line b")).toBeNull();
  });

  it("opens the file as a pinned tab on a click", async () => {
    bridge(() => [result("a.md", 2)]);
    render(<SearchPanel />);
    await searchFor("test");
    fireEvent.click(document.querySelectorAll(".search-result-row")[1]);
    await act(flushPromises);
    const { tabs, activeTabId } = useAppStore.getState();
    expect(tabs.map((t) => [t.id, t.isPreview])).toEqual([[`${FOLDER}/docs/a.md`, undefined]]);
    expect(activeTabId).toBe(`${FOLDER}/docs/a.md`);
  });

  it("takes a handed-over query without searching, and starts fresh after a remount", async () => {
    vi.useFakeTimers();
    try {
      const fake = bridge(() => []);
      const { unmount } = render(<SearchPanel />);
      (document.activeElement as HTMLElement).blur();
      act(() => useAppStore.getState().openSearchTabWithQuery("picked words"));
      expect(queryField().value).toBe("picked words");
      expect(useAppStore.getState().pendingSearchQuery).toBeNull();
      act(() => vi.advanceTimersByTime(50));
      expect(document.activeElement).toBe(queryField());
      expect(searchCalls(fake)).toHaveLength(0);
      act(() => useAppStore.getState().openSearchTabWithQuery("again"));
      expect(queryField().value).toBe("again");
      unmount();
      render(<SearchPanel />);
      expect(queryField().value).toBe("");
      expect(
        screen.getByText("Type a search and press Enter to search the open folder."),
      ).toBeTruthy();
    } finally {
      vi.useRealTimers();
    }
  });

  it("draws a long list a batch at a time as its end comes into view", async () => {
    const observers: { cb: IntersectionObserverCallback }[] = [];
    vi.stubGlobal(
      "IntersectionObserver",
      class {
        constructor(cb: IntersectionObserverCallback) {
          observers.push({ cb });
        }
        observe() {}
        disconnect() {}
      },
    );
    try {
      bridge(() => Array.from({ length: 30 }, (_, i) => result(`f${i}.md`, 1)));
      render(<SearchPanel />);
      await searchFor("test");
      const cards = () => document.querySelectorAll(".search-result-card").length;
      expect(screen.getByText("30 files found")).toBeTruthy();
      expect(cards()).toBe(FIRST_CARDS);
      const seen = [{ isIntersecting: true }] as IntersectionObserverEntry[];
      for (let drawn = FIRST_CARDS; drawn < 30; drawn = Math.min(drawn + BATCH, 30)) {
        expect(cards()).toBe(drawn);
        act(() => observers.at(-1)!.cb(seen, {} as IntersectionObserver));
      }
      expect(cards()).toBe(30);
      expect(document.querySelector(".search-more-sentinel")).toBeNull();
    } finally {
      vi.unstubAllGlobals();
    }
  });

  // A view 3,000 px high; the first cards may be taller than the rest, so the first guess falls
  // short and the list must go on measuring.
  it.each([
    ["cards all 100 px high", () => 100, 30],
    ["four cards 300 px high, then 50 px", (i: number) => (i < 4 ? 300 : 50), 40],
  ])("fills the view before its first frame and draws no further: %s", async (_, height, full) => {
    vi.stubGlobal(
      "IntersectionObserver",
      class {
        observe() {}
        disconnect() {}
      },
    );
    const box = vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (
      this: Element,
    ) {
      const drawn = document.querySelectorAll(".search-result-card").length;
      let top = 0;
      if (this.classList.contains("search-more-sentinel")) {
        for (let i = 0; i < drawn; i++) top += height(i);
      }
      const bottom = this.classList.contains("search-results") ? 3000 : top;
      return { top, bottom } as DOMRect;
    });
    try {
      bridge(() => Array.from({ length: 200 }, (_, i) => result(`f${i}.md`, 1)));
      render(<SearchPanel />);
      await searchFor("test");
      expect(document.querySelectorAll(".search-result-card")).toHaveLength(full);
    } finally {
      box.mockRestore();
      vi.unstubAllGlobals();
    }
  });
});
