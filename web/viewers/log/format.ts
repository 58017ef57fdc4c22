import { editable, type FormatRecord } from "../formats/formatRecord";

export const logFormat = {
  viewType: "log",
  extensions: ["log"],
  category: "text",
  ...editable,
  preview: null,
  viewer: {
    props: "text",
    load: () => import("./LogViewer").then((m) => m.LogViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
