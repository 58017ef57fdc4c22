import { bytes, type FormatRecord } from "../formats/formatRecord";

export const pdfFormat = {
  viewType: "pdf",
  extensions: ["pdf"],
  category: "data",
  simple: true,
  ...bytes,
  viewer: { props: "source", load: () => import("./PdfViewer").then((m) => m.PdfViewer) },
} as const satisfies FormatRecord;
