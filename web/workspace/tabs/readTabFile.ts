// How a file is read into a tab: as a data URL for images, PDF and EPUB, as text otherwise.
import { invokeCommand } from "@/shell/invokeCommand";
import { isBinaryViewFile, isImageFile } from "@/viewers/formats/fileTypeRegistry";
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

function readsAsDataUrl(name: string): boolean {
  const extension = extensionOf(name);
  return isImageFile(extension) || isBinaryViewFile(extension);
}

/** Reads a file by the rule its name's extension calls for. */
export function readFileForName(path: string, name: string): Promise<string> {
  const command = readsAsDataUrl(name) ? "read_file_base64" : "read_file_content";
  return invokeCommand<string>(command, { path });
}

/**
 * Whether the text read stands in for bytes that are not UTF-8: each such sequence reads as
 * U+FFFD, which a save would write in its place. Only a text holding U+FFFD can, and then the
 * file's bytes tell (the character may also be in the file as it is); the native side looks at
 * them, so they never cross to the page.
 */
async function hasReplacedBytes(path: string, text: string): Promise<boolean> {
  if (!text.includes("\uFFFD")) return false;
  try {
    return !(await invokeCommand<boolean>("file_is_utf8", { path }));
  } catch {
    // Not readable again: not to be written back unread.
    return true;
  }
}

export async function readTabFile(path: string): Promise<TabFile> {
  const name = tabNameOf(path);
  loadViewerAheadFor(name);
  const content = await readFileForName(path, name);
  const readOnly =
    isExtractedPath(path) || (!readsAsDataUrl(name) && (await hasReplacedBytes(path, content)));
  return { name, content, readOnly };
}

/**
 * The notice a read-only file tab carries, as a catalogue key: outside an extraction folder a
 * file is read-only only for not being UTF-8 (see readTabFile).
 */
export function readOnlyNotice(tab: { path: string; readOnly?: true; type?: string }) {
  if (tab.readOnly !== true || tab.type !== undefined || isExtractedPath(tab.path)) return null;
  return "contentPanel.notUtf8ReadOnly";
}
