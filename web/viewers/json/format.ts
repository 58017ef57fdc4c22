import { editable, type FormatRecord } from "../formats/formatRecord";

export const jsonFormat = {
  viewType: "json",
  extensions: ["json"],
  category: "config",
  language: "json",
  ...editable,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./JsonViewer").then((m) => m.JsonViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
