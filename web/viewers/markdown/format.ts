import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const MARKDOWN_EXTENSIONS = ["md", "markdown", "mdown", "mkd", "mdwn", "mdc"] as const;

export const markdownFormat = {
  viewType: "markdown",
  extensions: MARKDOWN_EXTENSIONS,
  category: "markdown",
  language: "markdown",
  simple: true,
  ...wholeLines,
  preview: "nothing",
  viewer: { props: "markdown", load: () => import("./MarkdownViewer") },
} as const satisfies FormatRecord;
