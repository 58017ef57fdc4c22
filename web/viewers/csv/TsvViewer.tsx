import type { ViewerProps } from "../types";
import { CsvViewer } from "./CsvViewer";

export function TsvViewer(props: ViewerProps) {
  return <CsvViewer {...props} delimiter={"\t"} formatLabel="TSV" />;
}
