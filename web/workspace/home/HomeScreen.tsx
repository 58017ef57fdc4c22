// The window's screen while no folder is open: open a folder, return to the last session, or
// pick a recent project; the file-type dialog when a folder needs one.
import { useState, type CSSProperties } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore, type ProjectRecord } from "@/shell/stores/projectsStore";
import { FolderLargeIcon, Spinner } from "@/shell/ui/icons";
import { FileTypeFilterDialog } from "./FileTypeFilterDialog";
import { openProject, openRecentProject } from "./projectOpening";
import { ProjectList } from "./ProjectList";
import { selectFolder, type FolderFileTypes } from "./useFolderSelection";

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

  const sessionProject = lastSessionFolder
    ? projects.find((p) => p.path === lastSessionFolder)
    : undefined;
  // The settings tab counts here although the restore leaves it out.
  const sessionTabs = sessionProject?.session?.tabs?.length ?? 0;

  const openFilterDialog = (scanResult: FolderFileTypes, project: ProjectRecord) =>
    setDialog({ scanResult, project });

  const onSelectFolder = async () => {
    const result = await selectFolder();
    if (result?.needsFilter && result.scanResult && result.project) {
      openFilterDialog(result.scanResult, result.project);
    }
  };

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
    <div className="home-screen" style={screenStyle}>
      <div style={columnStyle}>
        <FolderLargeIcon
          size={64}
          style={{ color: "var(--theme-accent-primary)", margin: "0 auto" }}
        />
        <h1 style={{ margin: "16px 0 4px", fontSize: "2rem", textAlign: "center" }}>Tavin</h1>
        <p className="text-theme-secondary" style={{ margin: "0 0 20px", textAlign: "center" }}>
          {t("folderPicker.description")}
        </p>
        {error && (
          <div role="alert" className="home-error" style={errorStyle}>
            {error}
          </div>
        )}
        <button
          type="button"
          className="btn-primary home-select-folder"
          disabled={isLoading}
          onClick={() => void onSelectFolder()}
          style={{ ...primaryStyle, opacity: isLoading ? 0.7 : 1 }}
        >
          {isLoading && <Spinner size={16} />}
          {isLoading ? t("folderPicker.loading") : t("folderPicker.selectFolder")}
        </button>
        {sessionProject && sessionTabs > 0 && (
          <button
            type="button"
            className="btn-secondary home-return-session"
            disabled={isLoading}
            onClick={() => void openProject(sessionProject)}
            style={{ ...secondaryStyle, opacity: isLoading ? 0.7 : 1 }}
          >
            {t("folderPicker.returnToSession", { count: sessionTabs })}
          </button>
        )}
        {projects.length > 0 && (
          <>
            <hr style={dividerStyle} />
            <h2 style={{ fontSize: "0.875rem", margin: "0 0 8px" }}>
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

const screenStyle: CSSProperties = {
  flex: 1,
  minHeight: 0,
  overflowY: "auto",
  userSelect: "none",
  background: "var(--theme-bg-primary)",
  color: "var(--theme-text-primary)",
};

const columnStyle: CSSProperties = {
  width: "min(36rem, calc(100% - 32px))",
  margin: "0 auto",
  padding: "48px 0",
  display: "flex",
  flexDirection: "column",
};

const errorStyle: CSSProperties = {
  marginBottom: 12,
  padding: "8px 12px",
  borderRadius: 6,
  border: "1px solid var(--theme-error)",
  color: "var(--theme-error)",
  fontSize: "0.8125rem",
};

const primaryStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  gap: 8,
  padding: "10px 16px",
  borderRadius: 6,
  border: "none",
  fontSize: "0.9375rem",
  cursor: "pointer",
};

const secondaryStyle: CSSProperties = { ...primaryStyle, marginTop: 8, fontSize: "0.875rem" };

const dividerStyle: CSSProperties = {
  width: "100%",
  border: "none",
  borderTop: "1px solid var(--theme-border-primary)",
  margin: "24px 0 16px",
};
