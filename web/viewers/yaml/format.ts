import { editable, type FormatRecord } from "../formats/formatRecord";

export const yamlFormat = {
  viewType: "yaml",
  extensions: ["yaml", "yml"],
  category: "config",
  language: "yaml",
  ...editable,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./YamlViewer").then((m) => m.YamlViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
