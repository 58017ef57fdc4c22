import { editable, type FormatRecord } from "../formats/formatRecord";

/** Found by detection in a JSON or YAML text, not by name. */
export const openapiFormat = {
  viewType: "openapi",
  extensions: [],
  category: "config",
  ...editable,
  preview: "edits",
  viewer: { props: "text", load: () => import("./OpenApiViewer").then((m) => m.OpenApiViewer) },
} as const satisfies FormatRecord;
