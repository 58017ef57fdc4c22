import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const csvFormat = {
  viewType: "csv",
  extensions: ["csv"],
  category: "data",
  ...wholeLines,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./CsvViewer").then((m) => m.CsvViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;

export const tsvFormat = {
  viewType: "tsv",
  extensions: ["tsv", "tab"],
  category: "data",
  ...wholeLines,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./TsvViewer").then((m) => m.TsvViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
