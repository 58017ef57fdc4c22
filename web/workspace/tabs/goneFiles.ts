// Files of open tabs that could no longer be read after a change on disk. The tab keeps its
// content and edits; it only shows that its file is gone, until the file can be read again.
import { create } from "zustand";

interface GoneFiles {
  paths: ReadonlySet<string>;
}

const useGoneFiles = create<GoneFiles>(() => ({ paths: new Set() }));

function setGone(path: string, gone: boolean): void {
  const current = useGoneFiles.getState().paths;
  if (current.has(path) === gone) return;
  const paths = new Set(current);
  if (gone) paths.add(path);
  else paths.delete(path);
  useGoneFiles.setState({ paths });
}

export const markFileGone = (path: string) => setGone(path, true);
export const markFilePresent = (path: string) => setGone(path, false);

export function useFileGone(path: string): boolean {
  return useGoneFiles((s) => s.paths.has(path));
}
