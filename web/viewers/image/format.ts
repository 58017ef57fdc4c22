import { bytes, type FormatRecord } from "../formats/formatRecord";

export const imageFormat = {
  viewType: "image",
  extensions: ["png", "jpg", "jpeg", "gif", "bmp", "ico", "webp"],
  category: "image",
  simple: true,
  ...bytes,
  viewer: {
    props: "source",
    load: () => import("./ImageViewer").then((m) => m.ImageViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
