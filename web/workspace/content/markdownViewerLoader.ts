// The Markdown renderer's script, which carries the math and highlighting libraries. It loads on
// first use, once the page is idle, or as soon as a Markdown file starts being read, so that it
// loads while the file does. A document shown before it is there waits for it without a loading
// placeholder: React reveals what replaces a placeholder at the earliest 300 ms after it.
import { useSyncExternalStore } from "react";
import { getFileViewType } from "@/shell/fileTypeRegistry";
import { extensionOf } from "@/workspace/shared/paths";

type MarkdownViewerModule = typeof import("@/viewers/markdown/MarkdownViewer");

let loaded: MarkdownViewerModule | null = null;
let loading: Promise<MarkdownViewerModule> | null = null;
const waiting = new Set<() => void>();

export function loadMarkdownViewer(): Promise<MarkdownViewerModule> {
  loading ??= import("@/viewers/markdown/MarkdownViewer").then(
    (m) => {
      loaded = m;
      for (const notify of waiting) notify();
      return m;
    },
    (error: unknown) => {
      // Tried again on the next use.
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** Starts loading the viewer a file of this name is shown with, where that one loads lazily. */
export function loadViewerAheadFor(fileName: string): void {
  if (!loaded && getFileViewType(fileName, extensionOf(fileName)) === "markdown") {
    loadMarkdownViewer().catch(() => undefined);
  }
}

function subscribe(notify: () => void): () => void {
  waiting.add(notify);
  return () => waiting.delete(notify);
}

/** The Markdown viewer's module, null until it has loaded; loading it starts here. */
export function useMarkdownViewerModule(): MarkdownViewerModule | null {
  const m = useSyncExternalStore(subscribe, () => loaded);
  if (!m) loadMarkdownViewer().catch(() => undefined);
  return m;
}
