import { act, render } from "@testing-library/react";
import { copyAll } from "../shared/copyTesting";
import { MarkdownViewer } from "./MarkdownViewer";

/** Some 200 KB of sections, each with a heading, a list and a code block. */
const markdown =
  "# Changelog\n\nEvery release, newest first.\n\n" +
  Array.from(
    { length: 1200 },
    (_, i) =>
      `## Release ${i}\n\nFixes in release ${i}, with *emphasis*.\n\n- one\n- two\n\n` +
      "```ts\nexport const x = 1;\n```\n\n",
  ).join("");

// A worker that takes the document and never answers: the large document stays as it is before
// its first piece, or with only the pieces made here.
vi.mock("./markdown.worker?worker", () => ({
  default: class {
    addEventListener() {}
    removeEventListener() {}
    postMessage() {}
    terminate() {}
  },
}));

beforeAll(() => {
  vi.stubGlobal("Worker", class {});
});
afterAll(() => {
  vi.unstubAllGlobals();
});

it("copies a large document whole before it has been split, and once its first piece shows", async () => {
  vi.useFakeTimers();
  try {
    const { container } = render(<MarkdownViewer content={markdown} currentFilePath="/p/a.md" />);
    const area = container.querySelector(".markdown-preview")!;
    // Nothing split yet: the text as written.
    expect(copyAll(area)).toBe(markdown.trim());

    // The first piece, made here while the worker is busy; the rest as written, none left out.
    await act(async () => {
      await vi.runAllTimersAsync();
    });
    expect(area.querySelector("h1")?.textContent).toBe("Changelog");
    const copied = copyAll(area)!;
    const releases = [...copied.matchAll(/^(?:## )?Release (\d+)$/gm)].map((m) => Number(m[1]));
    expect(releases).toEqual([...Array(1200).keys()]);
    expect(copied.startsWith("Changelog\n\nEvery release, newest first.")).toBe(true);
  } finally {
    vi.useRealTimers();
  }
});
