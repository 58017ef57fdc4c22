// A small document that takes every step of the pipeline, rendered in pieces by a fresh worker
// before its first real document: the engine compiles the parser's code on its first run, and
// that first run would otherwise be the first screen's piece.
export const WARM_UP = [
  "# Warm-up {#warm}",
  "",
  "Text with *emphasis*, **bold**, ~~struck~~, `code`, a [link](https://example.org), a",
  "reference [guide], an autolink https://example.org/x, :rocket:, $x^2$, a note[^n] and HTML.",
  "",
  "*[HTML]: Hyper Text Markup Language",
  "",
  "## Lists",
  "",
  "- one",
  "  - nested with <kbd>key</kbd>",
  "- [x] done",
  "1. first",
  "",
  "Term",
  ": Meaning",
  "",
  "> [!NOTE]",
  "> An alert.",
  "",
  "## Blocks",
  "",
  "```ts",
  "const a = 1;",
  "```",
  "",
  "$$",
  "\\frac{a}{b}",
  "$$",
  "",
  "| a | b |",
  "|---|--:|",
  "| 1 | 2 |",
  "",
  "<details><summary>More</summary>",
  "",
  "Inside.",
  "",
  "</details>",
  "",
  "## Lists",
  "",
  '[guide]: https://example.org/guide "Guide"',
  "",
  "[^n]: The note.",
  "",
].join("\n");

/**
 * A long text for the split, which runs once per document and over every line of it: run once
 * over a megabyte, its loop is compiled as it is for hot code, and the split of a 5 MB document
 * then takes some 15 ms instead of some 40.
 */
export const warmUpSplitText = () => WARM_UP.repeat(Math.ceil(1048576 / WARM_UP.length));
