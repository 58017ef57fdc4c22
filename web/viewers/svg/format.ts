import { wholeLines, type FormatRecord } from "../formats/formatRecord";

export const svgFormat = {
  viewType: "svg",
  extensions: ["svg"],
  category: "image",
  simple: true,
  ...wholeLines,
  preview: "nothing",
  viewer: {
    props: "text",
    load: () => import("./SvgViewer").then((m) => m.SvgViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
