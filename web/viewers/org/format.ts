import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const orgFormat = {
  viewType: "org",
  extensions: ["org"],
  category: "code",
  language: "plaintext",
  ...wholeLines,
  preview: "edits",
  viewer: { props: "markup", load: () => import("./OrgViewer").then((m) => m.OrgViewer) },
} as const satisfies FormatRecord;
