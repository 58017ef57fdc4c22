import type { FormatRecord } from "../formats/formatRecord";

export const notebookFormat = {
  viewType: "notebook",
  extensions: ["ipynb"],
  category: "data",
  edits: false,
  prints: true,
  menu: true,
  preview: null,
  wholeLines: false,
  viewer: { props: "text", load: () => import("./NotebookViewer").then((m) => m.NotebookViewer) },
} as const satisfies FormatRecord;
