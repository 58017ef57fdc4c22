import { wholeLines, type FormatRecord } from "../formats/formatRecord";
import { isIgnoreFile } from "./ignoreFiles";

export const ignoreFormat = {
  viewType: "ignore",
  extensions: [],
  names: isIgnoreFile,
  category: "config",
  ...wholeLines,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./IgnoreFileViewer").then((m) => m.IgnoreFileViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
