import { FormatDataViewer, type DataFormat } from "../structured/FormatDataViewer";
import type { ViewerProps } from "../types";
import { editYamlValue, readYaml, renameYamlKey } from "./yamlEdit";

const yaml: DataFormat = {
  label: "YAML",
  language: "yaml",
  // An empty document (or one of comments only) reads as null and shows an empty tree; several
  // documents show as the list of them.
  parse: (content) => readYaml(content) ?? {},
  editValue: editYamlValue,
  renameKey: renameYamlKey,
};

export function YamlViewer(props: ViewerProps) {
  return <FormatDataViewer {...props} format={yaml} />;
}
