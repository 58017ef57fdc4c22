// Choosing and opening folders: the dialog, the type count, the simple road and the filter road,
// the tree in the mode the project's filter and the hidden-entries switch call for.
import { open } from "@/framework/dialog";
import { t } from "@/locales/i18n";
import { folderName } from "@/workspace/shared/folderName";
import { isSimpleProject } from "@/viewers/formats/fileTypeRegistry";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useProjectsStore, type ProjectRecord } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { failureText } from "@/workspace/shared/nativeFailure";
import { shareUnchanged } from "./treeSharing";

export interface ExtensionCount {
  extension: string;
  count: number;
}

export interface FolderFileTypes {
  extensions: ExtensionCount[];
}

export interface SelectFolderResult {
  needsFilter: boolean;
  scanResult: FolderFileTypes | null;
  project: ProjectRecord | null;
}

/** Opens the file-type dialog for a scanned folder and its project. */
export type OpenFilterDialog = (scan: FolderFileTypes, project: ProjectRecord) => void;

export interface RefreshOptions {
  /** The watcher's reload: no loading state, no error, and a collapsed sidebar stays collapsed. */
  silent?: boolean;
  showHidden?: boolean;
}

const app = () => useAppStore.getState();

/** Shows the tree of a folder: the tree first, so the folder never counts as open without it. */
export function showFolder(path: string, tree: FileTreeNode): void {
  app().setFolderTree(tree);
  app().setSelectedFolder(path);
}

export function scanExtensions(scan: FolderFileTypes): string[] {
  return Array.isArray(scan?.extensions) ? scan.extensions.map((e) => e.extension) : [];
}

export function scanFolder(path: string): Promise<FolderFileTypes> {
  return invokeCommand<FolderFileTypes>("scan_folder_file_types", { path });
}

/**
 * Asks for a folder. A folder of only simple types opens at once; any other needs the file-type
 * dialog, opened with the scan and the project by `openFilterDialog` while the loading state
 * still holds (so the dialog can end it in the same drawing), or else by the caller.
 */
export async function selectFolder(
  openFilterDialog?: OpenFilterDialog,
): Promise<SelectFolderResult | null> {
  app().setLoading(true);
  app().setError(null);
  try {
    const path = await open({
      directory: true,
      multiple: false,
      title: t("folderPicker.dialogTitle"),
    });
    if (typeof path !== "string" || path === "") return null;
    const project = useProjectsStore.getState().addProject(path, folderName(path));
    const scan = await scanFolder(path);
    if (isSimpleProject(scanExtensions(scan))) {
      const tree = await invokeCommand<FileTreeNode>("read_directory_tree", { path });
      showFolder(path, tree);
      return { needsFilter: false, scanResult: null, project: null };
    }
    openFilterDialog?.(scan, project);
    return { needsFilter: true, scanResult: scan, project };
  } catch (error) {
    app().setError(failureText(error, t("folderPicker.selectFailed")));
    return null;
  } finally {
    app().setLoading(false);
  }
}

// A reload answered after a newer one started is dropped.
let lastRefresh = 0;

/** Reloads the open folder's tree; options count only when exactly true. */
export async function refreshTree(options?: RefreshOptions): Promise<void> {
  const path = app().selectedFolder;
  if (!path) return;
  const silent = options?.silent === true;
  const showHidden = options?.showHidden === true;
  const refresh = ++lastRefresh;
  if (!silent) app().setLoading(true);
  try {
    const filter = useProjectsStore.getState().getProjectByPath(path)?.fileTypeFilter ?? null;
    const showEmptyFolders = useSettingsStore.getState().showEmptyFolders;
    let tree: FileTreeNode;
    if (showHidden) {
      tree = await invokeCommand("read_directory_tree_with_hidden", {
        path,
        allowedExtensions: filter ? filter.enabledExtensions : [],
        showEmptyFolders,
      });
    } else if (filter) {
      tree = await invokeCommand("read_directory_tree_filtered", {
        path,
        allowedExtensions: filter.enabledExtensions,
        showEmptyFolders,
      });
    } else {
      tree = await invokeCommand("read_directory_tree", { path });
    }
    if (refresh === lastRefresh && app().selectedFolder === path) {
      const next = shareUnchanged(app().folderTree, tree);
      // A change on disk does not bring back a sidebar the user collapsed.
      if (silent) app().reloadFolderTree(next);
      else app().setFolderTree(next);
    }
  } catch (error) {
    if (!silent) app().setError(failureText(error, t("folderPicker.refreshFailed")));
  } finally {
    if (!silent) app().setLoading(false);
  }
}

export function useFolderSelection() {
  return { selectFolder, refreshTree };
}
