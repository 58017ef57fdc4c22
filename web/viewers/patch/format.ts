import { editable, type FormatRecord } from "../formats/formatRecord";

export const patchFormat = {
  viewType: "patch",
  extensions: ["patch", "diff"],
  category: "code",
  language: "diff",
  ...editable,
  preview: "nothing",
  viewer: {
    props: "text",
    load: () => import("./PatchViewer").then((m) => m.PatchViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
