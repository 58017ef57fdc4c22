// The Markdown renderer's script, which carries the math and highlighting libraries. It loads on
// first use, once the page is idle, or as soon as a Markdown file starts being read, so that it
// loads while the file does. A document shown before it is there waits for it without suspending
// (see moduleLoader.ts); the viewer shows the delayed loading placeholder meanwhile.
import { getFileViewType } from "@/viewers/formats/fileTypeRegistry";
import { markdownFormat } from "@/viewers/markdown/format";
import { extensionOf } from "@/workspace/shared/paths";
import { moduleLoader } from "./moduleLoader";

const markdownViewer = moduleLoader(markdownFormat.viewer.load);

export const loadMarkdownViewer = markdownViewer.load;

/** Starts loading the viewer a file of this name is shown with, where that one loads lazily. */
export function loadViewerAheadFor(fileName: string): void {
  if (
    !markdownViewer.isLoaded() &&
    getFileViewType(fileName, extensionOf(fileName)) === "markdown"
  ) {
    loadMarkdownViewer().catch(() => undefined);
  }
}

/** The Markdown viewer's module, null until it has loaded; loading it starts here. */
export const useMarkdownViewerModule = markdownViewer.useModule;
