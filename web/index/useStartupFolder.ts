// Reopening the last folder and its session at start, then showing the window once.
import { useEffect, useRef } from "react";
import { getCurrentWindow } from "@/framework/window";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { folderName } from "@/workspace/shared/folderName";
import { treeRefusalText } from "@/workspace/home/projectOpening";
import { restoreSession } from "@/workspace/home/session";
import { loadMainLayout } from "./workspaceSeam";

async function loadFolder(path: string): Promise<void> {
  // Fetched beside the tree, so the window is shown with the workspace drawn.
  const layout = loadMainLayout();
  const projects = useProjectsStore.getState();
  // addProject on a known path would move its last-opened time: look it up first.
  const project = projects.getProjectByPath(path) ?? projects.addProject(path, folderName(path));
  const tree = project.fileTypeFilter
    ? await invokeCommand<FileTreeNode>("read_directory_tree_filtered", {
        path,
        allowedExtensions: project.fileTypeFilter.enabledExtensions,
      })
    : await invokeCommand<FileTreeNode>("read_directory_tree", { path });
  await layout;
  // The user may have left this folder while it loaded.
  if (useAppStore.getState().selectedFolder !== path) return;
  useAppStore.getState().setFolderTree(tree);
  await restoreSession(path);
}

export function useStartupFolder(onboardingCompleted: boolean): void {
  const selectedFolder = useAppStore((s) => s.selectedFolder);
  const folderTree = useAppStore((s) => s.folderTree);
  // Refs survive strict mode's second run of the effect, so nothing happens twice.
  const shown = useRef(false);
  const loading = useRef(false);

  useEffect(() => {
    if (!onboardingCompleted) return;
    const show = () => {
      if (shown.current) return;
      shown.current = true;
      getCurrentWindow()
        .show()
        .catch((error: unknown) => console.error("Failed to show the window:", error));
    };
    if (loading.current) return;
    if (selectedFolder && !folderTree) {
      loading.current = true;
      loadFolder(selectedFolder)
        .catch((error: unknown) => {
          console.error("Failed to reopen the last folder:", error);
          useAppStore.getState().reset();
          // A folder too large to show says so on the home screen.
          const refused = treeRefusalText(error);
          if (refused !== null) useAppStore.getState().setError(refused);
        })
        .finally(() => {
          loading.current = false;
          show();
        });
      return;
    }
    show();
  }, [onboardingCompleted, selectedFolder, folderTree]);
}
