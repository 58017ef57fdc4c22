// Open tabs follow their files on disk, unless they hold edits; a tab whose file is gone says so.
import { useAppStore } from "@/shell/stores/appStore";
import { markFileGone, markFilePresent } from "@/workspace/tabs/goneFiles";
import { readFileForName } from "@/workspace/tabs/readTabFile";

export async function reloadChangedTabs(paths: readonly string[]): Promise<void> {
  for (const path of paths) {
    if (typeof path !== "string") continue;
    const backslashed = path.replaceAll("/", "\\");
    const tab = useAppStore.getState().tabs.find((t) => t.path === path || t.path === backslashed);
    if (!tab) continue;
    let content: string;
    try {
      // The tab's own path: the event's may be written differently.
      content = await readFileForName(tab.path, tab.name);
    } catch {
      // The tab keeps its last content and its edits, marked as having lost its file.
      markFileGone(tab.path);
      continue;
    }
    markFilePresent(tab.path);
    if (tab.editedContent == null && content !== tab.content)
      useAppStore.getState().reloadTabContent(tab.path, content);
  }
}
