// The filter bar's name pattern: * for any run, ? for one character, matched against the whole
// name in any case.
import type { FileTreeNode } from "@/shell/stores/appStore";

const SPECIAL = /[.+^${}()|[\]\\]/g;

export function globToRegExp(pattern: string): RegExp {
  const body = pattern.replace(SPECIAL, "\\$&").replace(/\*/g, ".*").replace(/\?/g, ".");
  return new RegExp(`^${body}$`, "i");
}

let cached: { pattern: string; regExp: RegExp } | null = null;

function compiled(pattern: string): RegExp {
  if (cached?.pattern !== pattern) cached = { pattern, regExp: globToRegExp(pattern) };
  return cached.regExp;
}

/**
 * A row shows when the filter is empty, its name matches, or it is a folder with a loaded
 * descendant that matches. Archives count by their own name only.
 */
export function matchesNameFilter(node: FileTreeNode, filterText: string): boolean {
  if (filterText === "") return true;
  return matches(node, compiled(filterText));
}

function matches(node: FileTreeNode, regExp: RegExp): boolean {
  if (regExp.test(node.name)) return true;
  if (!node.isDirectory || node.isArchive || !node.children) return false;
  return node.children.some((child) => matches(child, regExp));
}
