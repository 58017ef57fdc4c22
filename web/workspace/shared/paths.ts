// Path pieces as the workspace needs them; paths may use "/" or "\".
import { t } from "@/locales/i18n";

/** The text after the last slash or backslash. */
export function baseName(path: string): string {
  return path.split(/[/\\]/).pop() ?? "";
}

/** The text after the last "." of a name, or null when it holds none. */
export function extensionOf(name: string): string | null {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? null : name.slice(dot + 1);
}

/** "/" when the path holds one, else a backslash. */
export function separatorOf(path: string): string {
  return path.includes("/") ? "/" : "\\";
}

/** The path without its last component, split by the path's own separator. */
export function parentPath(path: string): string {
  const sep = separatorOf(path);
  const at = path.lastIndexOf(sep);
  return at < 0 ? "" : path.slice(0, at);
}

export function joinPath(parent: string, name: string): string {
  return parent + separatorOf(parent) + name;
}

/**
 * The path relative to the open folder: its first occurrence removed, then one leading slash or
 * backslash; the name when no folder is open.
 */
export function relativePath(path: string, name: string, folder: string | null): string {
  if (!folder) return name;
  const rest = path.replace(folder, "");
  return rest.startsWith("/") || rest.startsWith("\\") ? rest.slice(1) : rest;
}

/** Why a typed name cannot become an entry of a folder, or null when it can. */
export function invalidEntryName(name: string): string | null {
  if (name === "." || name === ".." || name.includes("/")) {
    return t("fileTree.invalidName");
  }
  return null;
}
