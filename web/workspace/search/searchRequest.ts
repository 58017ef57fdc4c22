// How the search panel's fields become the arguments of `search_files`, and its reply's records.
import type { FileTypeFilter } from "@/shell/stores/projectsStore";

export interface SearchMatch {
  lineNumber: number;
  lineContent: string;
  /** Byte offsets into the UTF-8 form of lineContent. */
  matchStart: number;
  matchEnd: number;
}

export interface FileSearchResult {
  filePath: string;
  fileName: string;
  matches: SearchMatch[];
  /** Set on the file where the reply reached its size bound: the list stops short there. */
  truncated?: boolean;
}

/** The most files one search reports; a full list may have stopped short of every match. */
export const SEARCH_FILE_LIMIT = 500;

export interface SearchOptions {
  caseSensitive: boolean;
  regex: boolean;
  extensionFilter: string[];
  folderFilter: string;
}

/**
 * The typed extensions, each trimmed and without one leading "."; when none remain, the project's
 * filter as it stands (it may hold "" for files without an extension), or every file.
 */
export function extensionList(text: string, filter: FileTypeFilter | null | undefined): string[] {
  const typed = text
    .split(",")
    .map((piece) => piece.trim())
    .map((piece) => (piece.startsWith(".") ? piece.slice(1) : piece))
    .filter((piece) => piece !== "");
  if (typed.length > 0) return typed;
  return filter ? [...filter.enabledExtensions] : [];
}

/** The path below the open folder without its leading separator; else the whole path. */
export function resultRelativePath(filePath: string, folder: string | null): string {
  if (!folder || !filePath.startsWith(folder)) return filePath;
  const rest = filePath.slice(folder.length);
  return rest.startsWith("/") || rest.startsWith("\\") ? rest.slice(1) : rest;
}

/** The text of a failed search: an error's message, or the rejected value itself. */
export function rejectionText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}
