// The expanded sidebar: the folder's title, the filter bar, the tree, and the four buttons.
// While it is shown it also follows the folder on disk.
import {
  useCallback,
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { FileTypeFilterDialog } from "@/workspace/home/FileTypeFilterDialog";
import { refreshTree, scanFolder, type FolderFileTypes } from "@/workspace/home/useFolderSelection";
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
import { baseName } from "@/workspace/shared/paths";
import { handleGoToMenu } from "@/workspace/tabs/fileTabActions";
import { FileTree } from "@/workspace/tree/FileTree";
import { useFolderWatcher } from "./useFolderWatcher";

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
  const [scanning, setScanning] = useState(false);
  const [dialogScan, setDialogScan] = useState<FolderFileTypes | null>(null);
  const filterInput = useRef<HTMLInputElement>(null);

  useFolderWatcher();

  /** Every setting of the bar's state reloads the tree with or without hidden entries. */
  const applyBar = useCallback((open: boolean) => {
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

  // The bar starts closed, and that counts as setting it.
  useEffect(() => applyBar(false), [applyBar]);

  const toggleBar = () => {
    if (selectedFolder) applyBar(!barOpen);
  };

  const openFileTypes = async () => {
    if (scanning || !selectedFolder) return;
    setScanning(true);
    try {
      setDialogScan(await scanFolder(selectedFolder));
    } catch {
      // A failed scan opens nothing.
    } finally {
      setScanning(false);
    }
  };

  const confirmFileTypes = (extensions: string[]) => {
    if (project) {
      useProjectsStore
        .getState()
        .setFileTypeFilter(project.id, { enabledExtensions: extensions, scannedAt: Date.now() });
    }
    setDialogScan(null);
    void refreshTree({
      showHidden: barOpen && useSettingsStore.getState().showHiddenWhenFiltering,
    });
  };

  const folderTitle = (selectedFolder && baseName(selectedFolder)) || "Files";
  const hasTab = (type: string) => tabs.some((tab) => tab.type === type);
  const store = useAppStore.getState();

  return (
    <div className="sidebar" style={sidebarStyle}>
      <div style={headerStyle}>
        <span title={selectedFolder ?? ""} style={titleStyle}>
          {folderTitle}
        </span>
        <button
          type="button"
          className="sidebar-filter-toggle"
          title={t("sidebar.filterBar")}
          aria-pressed={barOpen}
          disabled={isLoading}
          onClick={toggleBar}
          style={{
            ...iconButton,
            color: barOpen ? "var(--theme-accent-primary)" : "var(--theme-text-secondary)",
          }}
        >
          {isLoading && barOpen ? <Spinner size={16} /> : <FilterLinesIcon size={16} />}
        </button>
        <button
          type="button"
          className="sidebar-collapse"
          title={t("sidebar.collapseSidebar")}
          onClick={() => useAppStore.getState().toggleSidebar()}
          style={iconButton}
        >
          <SidebarCollapseIcon size={16} />
        </button>
      </div>
      {barOpen && (
        <div style={filterBarStyle}>
          <SearchIcon size={14} style={{ color: "var(--theme-text-muted)" }} />
          <div style={filterFieldStyle}>
            <input
              ref={filterInput}
              className="sidebar-filter-input placeholder:text-transparent"
              value={filterText}
              placeholder={t("sidebar.filterPlaceholder")}
              onChange={(event) => setFilterText(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== "Escape") return;
                if (filterText === "") applyBar(false);
                else setFilterText("");
              }}
              style={filterInputStyle}
            />
            {/* The field's own placeholder cannot wrap and the hint is longer than a narrow bar. */}
            {filterText === "" && (
              <span className="sidebar-filter-hint" aria-hidden="true" style={filterHintStyle}>
                {t("sidebar.filterPlaceholder")}
              </span>
            )}
          </div>
          <button
            type="button"
            className="sidebar-file-types"
            title={t("sidebar.filterFileTypeButton")}
            onClick={() => void openFileTypes()}
            style={{ ...iconButton, width: "auto", minWidth: 26, gap: 2 }}
          >
            {scanning ? <Spinner size={14} /> : <FunnelIcon size={14} />}
            {!scanning && project?.fileTypeFilter && (
              <span style={{ color: "var(--theme-accent-primary)", fontSize: "0.6875rem" }}>
                {project.fileTypeFilter.enabledExtensions.length}
              </span>
            )}
          </button>
          <button
            type="button"
            className="sidebar-filter-close"
            title={t("sidebar.closeFilter")}
            onClick={() => applyBar(false)}
            style={iconButton}
          >
            <CloseIcon size={14} />
          </button>
        </div>
      )}
      <div style={treeAreaStyle}>
        <FileTree filterText={filterText} />
        {isLoading && barOpen && (
          <div style={overlayStyle}>
            <Spinner size={24} />
          </div>
        )}
      </div>
      <div style={footerStyle}>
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
        isOpen={dialogScan !== null}
        scanResult={dialogScan}
        existingFilter={project?.fileTypeFilter ?? null}
        onClose={() => setDialogScan(null)}
        onConfirm={confirmFileTypes}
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
      style={{
        ...iconButton,
        width: "auto",
        padding: 6,
        color: active ? "var(--theme-accent-primary)" : "var(--theme-text-secondary)",
      }}
    >
      {children}
    </button>
  );
}

const sidebarStyle: CSSProperties = {
  height: "100%",
  display: "flex",
  flexDirection: "column",
  background: "var(--theme-bg-secondary)",
  userSelect: "none",
  minWidth: 0,
};

const headerStyle: CSSProperties = {
  height: 45,
  flexShrink: 0,
  display: "flex",
  alignItems: "center",
  gap: 4,
  padding: "0 8px 0 12px",
  borderBottom: "1px solid var(--theme-border-primary)",
  boxSizing: "border-box",
};

const titleStyle: CSSProperties = {
  flex: 1,
  minWidth: 0,
  overflow: "hidden",
  textOverflow: "ellipsis",
  whiteSpace: "nowrap",
  fontWeight: 600,
  fontSize: "0.8125rem",
};

const filterBarStyle: CSSProperties = {
  height: 45,
  flexShrink: 0,
  display: "flex",
  alignItems: "center",
  gap: 6,
  padding: "0 8px 0 12px",
  borderBottom: "1px solid var(--theme-border-primary)",
  boxSizing: "border-box",
};

const filterFieldStyle: CSSProperties = { position: "relative", flex: 1, minWidth: 0 };

const filterInputStyle: CSSProperties = {
  display: "block",
  width: "100%",
  boxSizing: "border-box",
  height: 34,
  padding: "0 6px",
  fontSize: "0.8125rem",
  border: "1px solid var(--theme-border-primary)",
  borderRadius: 4,
  background: "var(--theme-bg-primary)",
  color: "var(--theme-text-primary)",
  outline: "none",
};

const filterHintStyle: CSSProperties = {
  position: "absolute",
  inset: "0 7px",
  display: "flex",
  alignItems: "center",
  overflow: "hidden",
  fontSize: "0.6875rem",
  lineHeight: 1.2,
  color: "var(--theme-text-muted)",
  pointerEvents: "none",
  overflowWrap: "anywhere",
};

const treeAreaStyle: CSSProperties = {
  flex: 1,
  minHeight: 0,
  overflowY: "auto",
  overflowX: "hidden",
  position: "relative",
};

const overlayStyle: CSSProperties = {
  position: "absolute",
  inset: 0,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  background: "color-mix(in srgb, var(--theme-bg-secondary) 70%, transparent)",
  color: "var(--theme-accent-primary)",
};

const footerStyle: CSSProperties = {
  flexShrink: 0,
  display: "flex",
  justifyContent: "space-evenly",
  alignItems: "center",
  padding: "6px 0",
  borderTop: "1px solid var(--theme-border-primary)",
};

const iconButton: CSSProperties = {
  width: 26,
  height: 26,
  padding: 0,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  border: "none",
  borderRadius: 4,
  background: "transparent",
  color: "var(--theme-text-secondary)",
  cursor: "pointer",
  flexShrink: 0,
};
