// The directory-tree node the native tree commands return, and the immutable edits the
// workspace makes to a loaded tree.

export interface FileTreeNode {
  name: string;
  path: string;
  isDirectory: boolean;
  isArchive: boolean;
  isHidden: boolean;
  /** Null for files, and for folders whose children are not loaded. */
  children: FileTreeNode[] | null;
  extension: string | null;
}

/** Directories first, then by name compared lower-cased with the locale's collation. */
export function compareTreeNodes(a: FileTreeNode, b: FileTreeNode): number {
  if (a.isDirectory !== b.isDirectory) return a.isDirectory ? -1 : 1;
  return a.name.toLowerCase().localeCompare(b.name.toLowerCase());
}

/**
 * Returns the tree with `update` applied to every node that `matches`; unchanged subtrees
 * (and the whole tree, when nothing changed) keep their identity.
 */
export function mapTree(
  node: FileTreeNode,
  matches: (node: FileTreeNode) => boolean,
  update: (node: FileTreeNode) => FileTreeNode,
): FileTreeNode {
  let current = matches(node) ? update(node) : node;
  const children = current.children;
  if (children) {
    let changed = false;
    const next = children.map((child) => {
      const mapped = mapTree(child, matches, update);
      if (mapped !== child) changed = true;
      return mapped;
    });
    if (changed) current = { ...current, children: next };
  }
  return current;
}
