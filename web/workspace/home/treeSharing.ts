// A reloaded tree keeps the node objects of the shown tree wherever nothing changed, so the rows
// of unchanged folders (memoised on their node) are not drawn again, and a reload that changed
// nothing draws nothing.
import type { FileTreeNode } from "@/shell/stores/appStore";

function sameFields(a: FileTreeNode, b: FileTreeNode): boolean {
  return (
    a.name === b.name &&
    a.path === b.path &&
    a.isDirectory === b.isDirectory &&
    a.isArchive === b.isArchive &&
    a.isHidden === b.isHidden &&
    a.extension === b.extension
  );
}

/** `next`, with every subtree equal to the one at the same place in `shown` taken from `shown`. */
export function shareUnchanged(shown: FileTreeNode | null, next: FileTreeNode): FileTreeNode {
  if (shown === null || shown === next) return next;
  if (next.children === null) {
    return shown.children === null && sameFields(shown, next) ? shown : next;
  }
  const before = shown.children ?? [];
  let same = shown.children !== null && before.length === next.children.length;
  const children = next.children.map((child, i) => {
    const old = before[i];
    const kept = old !== undefined && old.path === child.path ? shareUnchanged(old, child) : child;
    if (kept !== old) same = false;
    return kept;
  });
  if (same && sameFields(shown, next)) return shown;
  return { ...next, children };
}
