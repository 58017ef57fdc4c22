// Opening a known project: with its stored filter, or by the simple road, or through the
// file-type dialog; the session follows.
import { t } from "@/locales/i18n";
import { isSimpleProject } from "@/viewers/formats/fileTypeRegistry";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useProjectsStore, type ProjectRecord } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { trackUsage } from "@/shell/trackUsage";
import { nativeFailure } from "@/workspace/shared/nativeFailure";
import { restoreSession } from "./session";
import {
  scanExtensions,
  scanFolder,
  showFolder,
  type OpenFilterDialog,
} from "./useFolderSelection";

const app = () => useAppStore.getState();

/** Opens a known project with its stored filter and restores its session. */
export async function openProject(project: ProjectRecord): Promise<void> {
  app().setLoading(true);
  app().setError(null);
  try {
    const filter = project.fileTypeFilter;
    const path = project.path;
    const tree = filter
      ? await invokeCommand<FileTreeNode>("read_directory_tree_filtered", {
          path,
          allowedExtensions: filter.enabledExtensions,
          showEmptyFolders: useSettingsStore.getState().showEmptyFolders,
        })
      : await invokeCommand<FileTreeNode>("read_directory_tree", { path });
    useProjectsStore.getState().updateLastOpened(project.id);
    showFolder(path, tree);
    trackUsage("folder_opened");
    // A session with no tabs to read is set at once: the loading state then ends before the
    // workspace is first drawn, and the tree is not drawn a second time for it.
    const restoring = restoreSession(path);
    if (restoring) await restoring;
  } catch (error) {
    app().setError(openFailureText(error, project));
  } finally {
    app().setLoading(false);
  }
}

/** The command's text when a folder is there but its tree was refused (too large, say). */
export function treeRefusalText(error: unknown): string | null {
  if (typeof error !== "string") return null;
  const native = nativeFailure(error);
  return native?.action === "build tree" && native.reason !== "" ? error : null;
}

/** A refused tree says why; any other failure is taken for a folder gone or out of reach. */
function openFailureText(error: unknown, project: ProjectRecord): string {
  return treeRefusalText(error) ?? t("folderPicker.folderNotFound", { name: project.name });
}

export type { OpenFilterDialog };

/** A click on a recent project: its filter, or the simple road, or the filter dialog. */
export async function openRecentProject(
  project: ProjectRecord,
  openFilterDialog: OpenFilterDialog,
): Promise<void> {
  app().setLoading(true);
  app().setError(null);
  try {
    if (project.fileTypeFilter) {
      await openProject(project);
      return;
    }
    const scan = await scanFolder(project.path);
    if (isSimpleProject(scanExtensions(scan))) await openProject(project);
    else openFilterDialog(scan, project);
  } catch {
    app().setError(t("folderPicker.folderNotFound", { name: project.name }));
  } finally {
    app().setLoading(false);
  }
}
