import { FormatDataViewer, type DataFormat } from "../structured/FormatDataViewer";
import type { ViewerProps } from "../types";
import { editTomlValue, readTomlTree, renameTomlKey } from "./tomlEdit";

const toml: DataFormat = {
  label: "TOML",
  language: "toml",
  parse: readTomlTree,
  editValue: editTomlValue,
  renameKey: renameTomlKey,
};

export function TomlViewer(props: ViewerProps) {
  return <FormatDataViewer {...props} format={toml} />;
}
