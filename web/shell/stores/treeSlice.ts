// The opened folder, its loaded tree and which of its folders are expanded.
import type { AppSlice } from "./appSlice";
import { compareTreeNodes, mapTree, type FileTreeNode } from "./fileTreeNode";

export interface TreeData {
  selectedFolder: string | null;
  folderTree: FileTreeNode | null;
  expandedFolders: Set<string>;
  /** The folder left by going back to the home screen. */
  lastSessionFolder: string | null;
}

export interface TreeActions {
  setSelectedFolder: (path: string | null) => void;
  setFolderTree: (tree: FileTreeNode | null) => void;
  /** The same folder's tree read again (a change on disk): the sidebar stays as it is. */
  reloadFolderTree: (tree: FileTreeNode) => void;
  toggleFolder: (path: string) => void;
  insertEmptyFolder: (parentPath: string, name: string, path: string) => void;
  injectArchiveChildren: (archivePath: string, children: FileTreeNode[]) => void;
}

export function initialTreeData(): TreeData {
  return {
    selectedFolder: null,
    folderTree: null,
    expandedFolders: new Set(),
    lastSessionFolder: null,
  };
}

export const createTreeSlice: AppSlice<TreeData & TreeActions> = (set, get) => ({
  ...initialTreeData(),

  setSelectedFolder: (selectedFolder) => set({ selectedFolder }),
  setFolderTree: (folderTree) => set({ folderTree, sidebarCollapsed: false }),
  reloadFolderTree: (folderTree) => set({ folderTree }),
  toggleFolder: (path) =>
    set((s) => {
      const expandedFolders = new Set(s.expandedFolders);
      if (expandedFolders.has(path)) expandedFolders.delete(path);
      else expandedFolders.add(path);
      return { expandedFolders };
    }),

  insertEmptyFolder: (parentPath, name, path) => {
    const tree = get().folderTree;
    if (!tree) return;
    const node: FileTreeNode = {
      name,
      path,
      isDirectory: true,
      isArchive: false,
      isHidden: false,
      children: [],
      extension: null,
    };
    const folderTree = mapTree(
      tree,
      (n) =>
        n.isDirectory &&
        n.path === parentPath &&
        n.children !== null &&
        !n.children.some((c) => c.path === path),
      (n) => ({ ...n, children: [...(n.children ?? []), node].sort(compareTreeNodes) }),
    );
    if (folderTree !== tree) set({ folderTree });
  },

  injectArchiveChildren: (archivePath, children) => {
    const tree = get().folderTree;
    if (!tree) return;
    set({
      folderTree: mapTree(
        tree,
        (n) => n.path === archivePath,
        (n) => ({ ...n, children }),
      ),
    });
  },
});
