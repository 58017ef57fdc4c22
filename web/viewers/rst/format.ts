import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const rstFormat = {
  viewType: "rst",
  extensions: ["rst"],
  category: "code",
  language: "plaintext",
  ...wholeLines,
  preview: "edits",
  viewer: { props: "markup", load: () => import("./RstViewer").then((m) => m.RstViewer) },
} as const satisfies FormatRecord;
