import { bytes, type FormatRecord } from "../formats/formatRecord";

export const epubFormat = {
  viewType: "epub",
  extensions: ["epub"],
  category: "data",
  ...bytes,
  menu: false,
  viewer: {
    props: "source",
    load: () => import("./EpubReader").then((m) => m.EpubReader),
    ahead: true,
  },
} as const satisfies FormatRecord;
