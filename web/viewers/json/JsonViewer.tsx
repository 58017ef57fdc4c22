import { FormatDataViewer, type DataFormat } from "../structured/FormatDataViewer";
import type { ViewerProps } from "../types";
import { editJsonValue, renameJsonKey } from "./jsonEdit";
import { parseJsonInSlices } from "./jsonInSlices";

const json: DataFormat = {
  label: "JSON",
  language: "json",
  parse: (content) => JSON.parse(content),
  parseInSlices: (content) => parseJsonInSlices(content),
  editValue: editJsonValue,
  renameKey: renameJsonKey,
};

export function JsonViewer(props: ViewerProps) {
  return <FormatDataViewer {...props} format={json} />;
}
