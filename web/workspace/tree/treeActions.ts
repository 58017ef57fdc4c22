// The tree's changes on disk and in the tree: create, rename, delete, archives, un-hiding.
// Failures are logged and the tree stays as it was; an archive that cannot be opened says why
// under its row.
import { confirm } from "@/framework/dialog";
import { t } from "@/locales/i18n";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { refreshTree } from "@/workspace/home/useFolderSelection";
import { joinPath, parentPath, separatorOf } from "@/workspace/shared/paths";
import { closeTab, openFile } from "@/workspace/tabs/fileTabActions";
import { failureText } from "@/workspace/shared/nativeFailure";

const app = () => useAppStore.getState();

export async function createEntry(
  parent: string,
  name: string,
  type: "file" | "folder",
): Promise<void> {
  const path = joinPath(parent, name);
  try {
    if (type === "file") {
      await invokeCommand("create_file", { path });
      await refreshTree();
      await openFile(path);
    } else {
      await invokeCommand("create_directory", { path });
      await refreshTree();
      // Shown even where the tree leaves empty folders out.
      app().insertEmptyFolder(parent, name, path);
      if (!app().expandedFolders.has(parent)) app().toggleFolder(parent);
    }
  } catch (error) {
    console.error("Error creating:", error);
  }
}

export async function renameEntry(oldPath: string, newName: string): Promise<void> {
  const parent = parentPath(oldPath);
  const newPath = parent + separatorOf(oldPath) + newName;
  try {
    await invokeCommand("rename_path", { oldPath, newPath });
    app().updateTabPath(oldPath, newPath, newName);
    await refreshTree();
  } catch (error) {
    console.error("Error renaming:", error);
  }
}

export async function deleteEntry(node: FileTreeNode): Promise<void> {
  try {
    const message = node.isDirectory
      ? t("fileTree.confirmDeleteFolder", { name: node.name })
      : t("fileTree.confirmDeleteFile", { name: node.name });
    const yes = await confirm(message, {
      title: t("fileTree.confirmDeleteTitle"),
      kind: "warning",
    });
    if (yes !== true) return;
    await invokeCommand("delete_path", { path: node.path });
    if (!node.isDirectory) await closeTab(node.path);
    await refreshTree();
  } catch (error) {
    console.error("Error deleting:", error);
  }
}

const readingArchives = new Set<string>();

/** Puts an archive's entries into the tree; one read per archive at a time. */
async function readArchiveEntries(path: string): Promise<boolean> {
  if (readingArchives.has(path)) return false;
  readingArchives.add(path);
  app().setArchiveFailure(path, null);
  try {
    const extracted = await invokeCommand<FileTreeNode>("extract_archive", { archivePath: path });
    app().injectArchiveChildren(path, extracted?.children ?? []);
    return true;
  } catch (error) {
    console.error("Failed to extract archive:", error);
    app().setArchiveFailure(path, failureText(error, t("archive.extractError")));
    return false;
  } finally {
    readingArchives.delete(path);
  }
}

export async function expandArchive(path: string): Promise<void> {
  if ((await readArchiveEntries(path)) && !app().expandedFolders.has(path))
    app().toggleFolder(path);
}

/** A tree reload brings archives back without their entries; an open one reads them again. */
export async function reloadArchiveEntries(path: string): Promise<void> {
  if (app().expandedFolders.has(path)) await readArchiveEntries(path);
}

export async function collapseArchive(path: string): Promise<void> {
  app().setArchiveFailure(path, null);
  try {
    await invokeCommand("cleanup_archive", { archivePath: path });
  } catch (error) {
    console.error("Failed to clean up archive:", error);
  }
  if (app().expandedFolders.has(path)) app().toggleFolder(path);
}

/** Adds the extension to the project's filter and shows the tree with hidden entries. */
export async function unhideExtension(extension: string): Promise<void> {
  const folder = app().selectedFolder;
  if (!folder) return;
  const projects = useProjectsStore.getState();
  const project = projects.getProjectByPath(folder);
  if (!project) return;
  const filter = project.fileTypeFilter;
  const enabled = filter?.enabledExtensions ?? [];
  if (enabled.includes(extension)) return;
  projects.setFileTypeFilter(project.id, {
    enabledExtensions: [...enabled, extension],
    scannedAt: filter?.scannedAt ?? Date.now(),
  });
  await refreshTree({ showHidden: true });
}
