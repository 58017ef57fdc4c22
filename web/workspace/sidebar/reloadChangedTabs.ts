// Open tabs follow their files on disk, unless they hold edits.
import { useAppStore } from "@/shell/stores/appStore";
import { readFileForName } from "@/workspace/tabs/readTabFile";

export async function reloadChangedTabs(paths: readonly string[]): Promise<void> {
  for (const path of paths) {
    if (typeof path !== "string") continue;
    const backslashed = path.replaceAll("/", "\\");
    const tab = useAppStore.getState().tabs.find((t) => t.path === path || t.path === backslashed);
    if (!tab || tab.editedContent != null) continue;
    try {
      // The tab's own path: the event's may be written differently.
      const content = await readFileForName(tab.path, tab.name);
      if (content !== tab.content) useAppStore.getState().reloadTabContent(tab.path, content);
    } catch {
      // A file that cannot be read now keeps its last content.
    }
  }
}
