import { useRefusableCommit } from "../shared/EditRefusedNotice";
import {
  addDelimitedColumn,
  addDelimitedRow,
  deleteDelimitedColumn,
  deleteDelimitedRow,
  editDelimitedCell,
} from "./delimitedEdit";

/** The table's edits, each written from the current text; a refused one shows `notice`. */
export function useDelimitedEdits(
  content: string,
  delimiter: string,
  onChange: ((content: string) => void) | undefined,
) {
  const { commit, notice } = useRefusableCommit(content, onChange);
  return {
    notice,
    editCell: (row: number, column: number, text: string) =>
      commit(() => editDelimitedCell(content, delimiter, row, column, text)),
    addColumn: () => commit(() => addDelimitedColumn(content, delimiter)),
    deleteColumn: (column: number) =>
      commit(() => deleteDelimitedColumn(content, delimiter, column)),
    addRow: () => commit(() => addDelimitedRow(content, delimiter)),
    deleteRow: (index: number) => commit(() => deleteDelimitedRow(content, delimiter, index)),
  };
}

export type DelimitedEdits = ReturnType<typeof useDelimitedEdits>;
