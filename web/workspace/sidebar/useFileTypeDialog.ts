import { useState } from "react";
import { useProjectsStore, type ProjectRecord } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { refreshTree, scanFolder, type FolderFileTypes } from "@/workspace/home/useFolderSelection";

/**
 * The file-type filter's dialog: opening scans the folder first (once at a time), confirming
 * stores the project's filter and reads the tree again with it.
 */
export function useFileTypeDialog(
  selectedFolder: string | null,
  project: ProjectRecord | undefined,
  barOpen: boolean,
) {
  const [scanning, setScanning] = useState(false);
  const [scan, setScan] = useState<FolderFileTypes | null>(null);

  const open = async () => {
    if (scanning || !selectedFolder) return;
    setScanning(true);
    try {
      setScan(await scanFolder(selectedFolder));
    } catch {
      // A failed scan opens nothing.
    } finally {
      setScanning(false);
    }
  };

  const confirm = (extensions: string[]) => {
    if (project) {
      useProjectsStore
        .getState()
        .setFileTypeFilter(project.id, { enabledExtensions: extensions, scannedAt: Date.now() });
    }
    setScan(null);
    void refreshTree({
      showHidden: barOpen && useSettingsStore.getState().showHiddenWhenFiltering,
    });
  };

  return { scanning, scan, open, confirm, close: () => setScan(null) };
}
