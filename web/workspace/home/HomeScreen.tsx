// The window's screen while no folder is open: open a folder, return to the last session, or
// pick a recent project; the file-type dialog when a folder needs one.
import { useEffect, useState } from "react";
import { flushSync } from "react-dom";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore, type ProjectRecord } from "@/shell/stores/projectsStore";
import { FolderLargeIcon, Spinner } from "@/shell/ui/icons";
import { whenPageReady } from "@/viewers/markdown/loadAhead";
import { FileTypeFilterDialog } from "./FileTypeFilterDialog";
import { openProject, openRecentProject } from "./projectOpening";
import { ProjectList } from "./ProjectList";
import { selectFolder, type FolderFileTypes } from "./useFolderSelection";
import { warmUpFileTypeDialog } from "./warmUpFileTypeDialog";

interface FilterDialogState {
  scanResult: FolderFileTypes;
  project: ProjectRecord;
}

export function HomeScreen() {
  const { t } = useTranslation();
  const isLoading = useAppStore((s) => s.isLoading);
  const error = useAppStore((s) => s.error);
  const lastSessionFolder = useAppStore((s) => s.lastSessionFolder);
  const projects = useProjectsStore((s) => s.projects);
  const [dialog, setDialog] = useState<FilterDialogState | null>(null);
  // Warmed where folders are picked: a window that opens on a folder has no need of it yet.
  useEffect(() => {
    whenPageReady(warmUpFileTypeDialog);
  }, []);

  const sessionProject = lastSessionFolder
    ? projects.find((p) => p.path === lastSessionFolder)
    : undefined;
  // The settings tab counts here although the restore leaves it out.
  const sessionTabs = sessionProject?.session?.tabs?.length ?? 0;

  // Drawn at once, in the task the scan's answer came in: left to the scheduler, the update
  // waited for the next frame, which drew the home screen once more for nothing. The loading
  // state ends in the same drawing; ended on its own first, it drew the home screen once more.
  const openFilterDialog = (scanResult: FolderFileTypes, project: ProjectRecord) =>
    flushSync(() => {
      useAppStore.getState().setLoading(false);
      setDialog({ scanResult, project });
    });

  const onSelectFolder = () => selectFolder(openFilterDialog);

  const onConfirm = (extensions: string[]) => {
    if (!dialog) return;
    const filter = { enabledExtensions: extensions, scannedAt: Date.now() };
    useProjectsStore.getState().setFileTypeFilter(dialog.project.id, filter);
    const project = { ...dialog.project, fileTypeFilter: filter };
    setDialog(null);
    void openProject(project);
  };

  const projectsStore = useProjectsStore.getState();

  return (
    <div className="home-screen min-h-0 flex-1 overflow-y-auto bg-[var(--theme-bg-primary)] text-[var(--theme-text-primary)] select-none">
      <div className="mx-auto my-0 flex w-[min(36rem,calc(100%-32px))] flex-col px-0 py-[48px]">
        <FolderLargeIcon size={64} className="mx-auto my-0 text-[var(--theme-accent-text)]" />
        <h1 className="mx-0 mt-[16px] mb-[4px] text-center text-[2rem]">Tavin</h1>
        <p className="text-theme-secondary mx-0 mt-0 mb-[20px] text-center">
          {t("folderPicker.description")}
        </p>
        {error && (
          <div
            role="alert"
            className="home-error mb-[12px] rounded-[6px] border border-[var(--theme-error)] px-[12px] py-[8px] text-[0.8125rem] text-[var(--theme-error)]"
          >
            {error}
          </div>
        )}
        <button
          type="button"
          className="btn-primary home-select-folder flex cursor-pointer items-center justify-center gap-[8px] rounded-[6px] border-0 px-[16px] py-[10px] disabled:opacity-70 text-[0.9375rem]"
          disabled={isLoading}
          onClick={() => void onSelectFolder()}
        >
          {isLoading && <Spinner size={16} />}
          {isLoading ? t("folderPicker.loading") : t("folderPicker.selectFolder")}
        </button>
        {sessionProject && sessionTabs > 0 && (
          <button
            type="button"
            className="btn-secondary home-return-session flex cursor-pointer items-center justify-center gap-[8px] rounded-[6px] border-0 px-[16px] py-[10px] disabled:opacity-70 mt-[8px] text-[0.875rem]"
            disabled={isLoading}
            onClick={() => void openProject(sessionProject)}
          >
            {t("folderPicker.returnToSession", { count: sessionTabs })}
          </button>
        )}
        {projects.length > 0 && (
          <>
            <hr className="mx-0 mt-[24px] mb-[16px] w-full border-0 border-t border-[var(--theme-border-primary)]" />
            <h2 className="mx-0 mt-0 mb-[8px] text-[0.875rem]">
              {t("folderPicker.recentProjects")}
            </h2>
            <ProjectList
              projects={projects}
              onOpen={(project) => void openRecentProject(project, openFilterDialog)}
              onToggleFavorite={projectsStore.toggleFavorite}
              onRemove={projectsStore.removeProject}
            />
          </>
        )}
      </div>
      <FileTypeFilterDialog
        isOpen={dialog !== null}
        onClose={() => setDialog(null)}
        onConfirm={onConfirm}
        scanResult={dialog?.scanResult ?? null}
        existingFilter={dialog?.project.fileTypeFilter ?? null}
      />
    </div>
  );
}
