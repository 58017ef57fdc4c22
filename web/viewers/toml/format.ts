import { editable, type FormatRecord } from "../formats/formatRecord";

export const tomlFormat = {
  viewType: "toml",
  extensions: ["toml"],
  category: "config",
  language: "toml",
  ...editable,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => import("./TomlViewer").then((m) => m.TomlViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
