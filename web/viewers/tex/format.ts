import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const texFormat = {
  viewType: "tex",
  extensions: ["tex"],
  category: "code",
  language: "tex",
  ...wholeLines,
  preview: "edits",
  viewer: { props: "markup", load: () => import("./TexViewer").then((m) => m.TexViewer) },
} as const satisfies FormatRecord;
