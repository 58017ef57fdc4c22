// The expanded sidebar: the folder's title, the filter bar, the tree, and the four buttons.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { FileTypeFilterDialog } from "@/workspace/home/FileTypeFilterDialog";
import { refreshTree } from "@/workspace/home/useFolderSelection";
import {
  CloseIcon,
  FilterLinesIcon,
  FunnelIcon,
  GearIcon,
  HomeIcon,
  SearchIcon,
  SidebarCollapseIcon,
  SparkleIcon,
  Spinner,
} from "@/shell/ui/icons";
import { whenWatchSettled } from "@/workspace/layout/useFolderWatcher";
import { afterNextFrame } from "@/workspace/shared/afterNextFrame";
import { baseName } from "@/workspace/shared/paths";
import { handleGoToMenu } from "@/workspace/tabs/fileTabActions";
import { FileTree } from "@/workspace/tree/FileTree";
import { useFileTypeDialog } from "./useFileTypeDialog";

const FOOTER_ICON_SIZES: Record<string, string> = {
  small: "1rem",
  medium: "1.25rem",
  large: "1.5rem",
};

export function Sidebar() {
  const { t } = useTranslation();
  const selectedFolder = useAppStore((s) => s.selectedFolder);
  const isLoading = useAppStore((s) => s.isLoading);
  const tabs = useAppStore((s) => s.tabs);
  const iconSize = useSettingsStore((s) => FOOTER_ICON_SIZES[s.sidebarIconSize] ?? "1.25rem");
  const project = useProjectsStore((s) =>
    selectedFolder ? s.projects.find((p) => p.path === selectedFolder) : undefined,
  );
  const [barOpen, setBarOpen] = useState(false);
  const [filterText, setFilterText] = useState("");
  const filterInput = useRef<HTMLInputElement>(null);

  const mountReload = useRef<(() => void) | null>(null);

  /** Every setting of the bar's state reloads the tree with or without hidden entries. */
  const applyBar = useCallback((open: boolean) => {
    mountReload.current?.();
    mountReload.current = null;
    setBarOpen(open);
    if (open) {
      requestAnimationFrame(() => filterInput.current?.focus());
      if (useSettingsStore.getState().showHiddenWhenFiltering) {
        void refreshTree({ showHidden: true });
      }
    } else {
      setFilterText("");
      void refreshTree({ showHidden: false });
    }
  }, []);

  // The bar starts closed, and that counts as setting it. The tree was most likely read just now,
  // so that reload waits until the tree has been drawn, and then for the folder's watch, so that
  // no change made since that read is missed; setting the bar meanwhile replaces it.
  useEffect(() => {
    let cancelled = false;
    const cancelFrame = afterNextFrame(() => {
      void whenWatchSettled().then(() => {
        if (cancelled) return;
        mountReload.current = null;
        void refreshTree({ showHidden: false });
      });
    });
    mountReload.current = () => {
      cancelled = true;
      cancelFrame();
    };
    return () => {
      mountReload.current?.();
      mountReload.current = null;
    };
  }, []);

  const fileTypes = useFileTypeDialog(selectedFolder, project, barOpen);

  const toggleBar = () => {
    if (selectedFolder) applyBar(!barOpen);
  };

  const folderTitle = (selectedFolder && baseName(selectedFolder)) || "Files";
  const hasTab = (type: string) => tabs.some((tab) => tab.type === type);
  const store = useAppStore.getState();

  return (
    <div className="sidebar flex h-full min-w-0 flex-col">
      <div className="pane-header">
        <span title={selectedFolder ?? ""} className="pane-header-title">
          {folderTitle}
        </span>
        <button
          type="button"
          className={`sidebar-filter-toggle icon-button ${
            barOpen ? "text-[var(--theme-accent-text)]" : "text-[var(--theme-text-secondary)]"
          }`}
          title={t("sidebar.filterBar")}
          aria-pressed={barOpen}
          disabled={isLoading}
          onClick={toggleBar}
        >
          {isLoading && barOpen ? <Spinner size={16} /> : <FilterLinesIcon size={16} />}
        </button>
        <button
          type="button"
          className="sidebar-collapse icon-button text-[var(--theme-text-secondary)]"
          title={t("sidebar.collapseSidebar")}
          onClick={() => useAppStore.getState().toggleSidebar()}
        >
          <SidebarCollapseIcon size={16} />
        </button>
      </div>
      {barOpen && (
        <div className="pane-header gap-[6px]">
          <SearchIcon size={14} className="text-[var(--theme-text-muted)]" />
          <div className="relative min-w-0 flex-1">
            <input
              ref={filterInput}
              className="sidebar-filter-input box-border block h-[34px] w-full rounded-[4px] border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-[6px] py-0 text-[0.8125rem] text-[var(--theme-text-primary)] outline-none placeholder:text-transparent"
              value={filterText}
              placeholder={t("sidebar.filterPlaceholder")}
              onChange={(event) => setFilterText(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== "Escape") return;
                if (filterText === "") applyBar(false);
                else setFilterText("");
              }}
            />
            {/* The field's own placeholder is cut without an ellipsis: this hint stands in for
                it, on one line, ending in one when the bar is narrow. */}
            {filterText === "" && (
              <span
                className="sidebar-filter-hint pointer-events-none absolute inset-x-[7px] top-1/2 -translate-y-1/2 truncate text-[0.75rem] text-[var(--theme-text-muted)]"
                aria-hidden="true"
              >
                {t("sidebar.filterPlaceholder")}
              </span>
            )}
          </div>
          <button
            type="button"
            className="sidebar-file-types icon-button text-[var(--theme-text-secondary)] w-auto min-w-[26px] gap-[2px]"
            title={t("sidebar.filterFileTypeButton")}
            onClick={() => void fileTypes.open()}
          >
            {fileTypes.scanning ? <Spinner size={14} /> : <FunnelIcon size={14} />}
            {!fileTypes.scanning && project?.fileTypeFilter && (
              <span className="text-[0.6875rem] text-[var(--theme-accent-text)]">
                {project.fileTypeFilter.enabledExtensions.length}
              </span>
            )}
          </button>
          <button
            type="button"
            className="sidebar-filter-close icon-button text-[var(--theme-text-secondary)]"
            title={t("sidebar.closeFilter")}
            onClick={() => applyBar(false)}
          >
            <CloseIcon size={14} />
          </button>
        </div>
      )}
      <div className="relative min-h-0 flex-1 overflow-x-hidden overflow-y-auto">
        <FileTree filterText={filterText} />
        {isLoading && barOpen && (
          <div className="absolute inset-0 flex items-center justify-center bg-[color-mix(in_srgb,var(--theme-bg-secondary)_70%,transparent)] text-[var(--theme-accent-text)]">
            <Spinner size={24} />
          </div>
        )}
      </div>
      <div className="flex shrink-0 items-center justify-evenly border-t border-[var(--theme-border-primary)] px-0 py-[6px]">
        <FooterButton
          title={t("sidebar.settings")}
          active={hasTab("settings")}
          onClick={store.openSettingsTab}
        >
          <GearIcon size={iconSize} />
        </FooterButton>
        <FooterButton
          title={t("sidebar.search")}
          active={hasTab("search")}
          onClick={store.openSearchTab}
        >
          <SearchIcon size={iconSize} />
        </FooterButton>
        <FooterButton
          title={t("sidebar.aiChat")}
          active={hasTab("chat")}
          onClick={store.openChatTab}
        >
          <SparkleIcon size={iconSize} />
        </FooterButton>
        <FooterButton
          title={t("sidebar.homeMenu")}
          active={false}
          onClick={() => void handleGoToMenu()}
        >
          <HomeIcon size={iconSize} />
        </FooterButton>
      </div>
      <FileTypeFilterDialog
        isOpen={fileTypes.scan !== null}
        scanResult={fileTypes.scan}
        existingFilter={project?.fileTypeFilter ?? null}
        onClose={fileTypes.close}
        onConfirm={fileTypes.confirm}
      />
    </div>
  );
}

function FooterButton({
  title,
  active,
  onClick,
  children,
}: {
  title: string;
  active: boolean;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      onClick={onClick}
      className={`icon-button w-auto p-[6px] ${
        active ? "text-[var(--theme-accent-text)]" : "text-[var(--theme-text-secondary)]"
      }`}
    >
      {children}
    </button>
  );
}
