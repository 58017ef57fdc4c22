import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const asciidocFormat = {
  viewType: "asciidoc",
  extensions: ["adoc", "asciidoc", "asc"],
  category: "code",
  language: "plaintext",
  ...wholeLines,
  preview: "edits",
  viewer: { props: "markup", load: () => import("./AsciiDocViewer").then((m) => m.AsciiDocViewer) },
} as const satisfies FormatRecord;
