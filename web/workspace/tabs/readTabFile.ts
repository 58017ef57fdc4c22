// How a file is read into a tab: as a data URL for images, PDF and EPUB, as text otherwise.
import { invokeCommand } from "@/shell/invokeCommand";
import { isBinaryViewFile, isImageFile } from "@/shell/fileTypeRegistry";
import { loadViewerAheadFor } from "@/workspace/content/markdownViewerLoader";
import { baseName, extensionOf } from "@/workspace/shared/paths";

/** Files below an extraction folder are shown read-only. */
const EXTRACTION_MARK = "tavin-archives";

export interface TabFile {
  name: string;
  content: string;
  readOnly: boolean;
}

/** The name a tab of this path carries: its last component, or "Untitled". */
export function tabNameOf(path: string): string {
  return baseName(path) || "Untitled";
}

export function isExtractedPath(path: string): boolean {
  return path.includes(EXTRACTION_MARK);
}

/** Reads a file by the rule its name's extension calls for. */
export function readFileForName(path: string, name: string): Promise<string> {
  const extension = extensionOf(name);
  const binary = isImageFile(extension) || isBinaryViewFile(extension);
  return invokeCommand<string>(binary ? "read_file_base64" : "read_file_content", { path });
}

export async function readTabFile(path: string): Promise<TabFile> {
  const name = tabNameOf(path);
  loadViewerAheadFor(name);
  const content = await readFileForName(path, name);
  return { name, content, readOnly: isExtractedPath(path) };
}

/** The native words for the failures the page names in its own. */
const NATIVE_FAILURE = /^Failed to (read file|write file|extract (zip|tar\.gz|tar\.bz2)): /;

/**
 * The error object's message; else the fixed text followed by the reason a command rejected with
 * (a plain string), so "Failed to save file: No space left on device" says why.
 */
export function failureText(error: unknown, fixed: string): string {
  if (error instanceof Error) return error.message;
  const reason = typeof error === "string" ? error.replace(NATIVE_FAILURE, "").trim() : "";
  return reason === "" || reason === fixed ? fixed : `${fixed}: ${reason}`;
}
