import { FormatDataViewer, type DataFormat } from "../structured/FormatDataViewer";
import type { ViewerProps } from "../types";
import { editJsonValue, readJson, renameJsonKey } from "./jsonEdit";
import { parseJsonInSlices } from "./jsonInSlices";

const json: DataFormat = {
  label: "JSON",
  language: "json",
  parse: readJson,
  parseInSlices: (content, partial) =>
    parseJsonInSlices(content.replace(/^\uFEFF/, ""), undefined, undefined, partial),
  editValue: editJsonValue,
  renameKey: renameJsonKey,
};

export function JsonViewer(props: ViewerProps) {
  return <FormatDataViewer {...props} format={json} />;
}
