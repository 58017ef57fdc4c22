import { editable, type FormatRecord } from "../formats/formatRecord";

export const subtitleFormat = {
  viewType: "subtitle",
  extensions: ["srt", "vtt", "ass", "ssa", "sub"],
  category: "code",
  language: "plaintext",
  ...editable,
  preview: "edits",
  viewer: {
    props: "text",
    load: () => import("./SubtitleViewer").then((m) => m.SubtitleViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
