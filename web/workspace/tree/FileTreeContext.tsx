// What the file tree shares with its rows: the open menu, the name inputs and the filter text.
import { createContext, useContext } from "react";
import type { FileTreeNode } from "@/shell/stores/appStore";

export interface TreeContextMenu {
  x: number;
  y: number;
  node: FileTreeNode;
  isInsideArchive: boolean;
}

export interface InlineInputState {
  parentPath: string;
  type: "file" | "folder";
}

export interface RenameState {
  path: string;
  currentName: string;
}

export interface FileTreeContextValue {
  contextMenu: TreeContextMenu | null;
  setContextMenu: (menu: TreeContextMenu | null) => void;
  inlineInput: InlineInputState | null;
  setInlineInput: (input: InlineInputState | null) => void;
  renameState: RenameState | null;
  setRenameState: (state: RenameState | null) => void;
  filterText: string;
}

const noop = () => {};

export const FileTreeContext = createContext<FileTreeContextValue>({
  contextMenu: null,
  setContextMenu: noop,
  inlineInput: null,
  setInlineInput: noop,
  renameState: null,
  setRenameState: noop,
  filterText: "",
});

export function useFileTreeContext(): FileTreeContextValue {
  return useContext(FileTreeContext);
}
