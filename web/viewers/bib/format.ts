import { editable, type FormatRecord } from "../formats/formatRecord";

export const bibFormat = {
  viewType: "bib",
  extensions: ["bib"],
  category: "code",
  language: "plaintext",
  ...editable,
  preview: "edits",
  viewer: {
    props: "text",
    load: () => import("./BibViewer").then((m) => m.BibViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
