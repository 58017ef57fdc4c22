import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const htmlFormat = {
  viewType: "html",
  extensions: ["html", "htm"],
  category: "code",
  language: "html",
  ...wholeLines,
  preview: "nothing",
  viewer: {
    props: "html",
    load: () => import("./HtmlViewer").then((m) => m.HtmlViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
