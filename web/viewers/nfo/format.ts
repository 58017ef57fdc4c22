import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const nfoFormat = {
  viewType: "nfo",
  extensions: ["nfo"],
  category: "text",
  // With the plain-text languages in the filter dialog.
  filterGroup: "code",
  language: "plaintext",
  ...wholeLines,
  preview: "nothing",
  viewer: {
    props: "text",
    load: () => import("./NfoViewer").then((m) => m.NfoViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
