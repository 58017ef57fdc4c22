// The workspace under the title bar: the sidebar (or its collapsed rail) and the content panel.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { ContentPanel } from "@/workspace/content/ContentPanel";
import { GearIcon, HomeIcon, SearchIcon, SidebarExpandIcon, SparkleIcon } from "@/shell/ui/icons";
import { useAutoSave } from "@/workspace/tabs/autoSave";
import { handleGoToMenu } from "@/workspace/tabs/fileTabActions";
import { useGlobalShortcuts } from "@/workspace/tabs/useGlobalShortcuts";
import { Sidebar } from "@/workspace/sidebar/Sidebar";
import { FlyoutTree } from "@/workspace/tree/FlyoutTree";
import { useFolderWatcher } from "./useFolderWatcher";

export const SIDEBAR_MIN = 200;
export const SIDEBAR_MAX = 500;

export function clampSidebarWidth(px: number): number {
  return Math.min(SIDEBAR_MAX, Math.max(SIDEBAR_MIN, px));
}

function RailButton({
  title,
  onClick,
  children,
}: {
  title: string;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      className="rail-button flex h-8 w-8 items-center justify-center rounded text-[var(--theme-text-secondary)] hover:bg-[var(--theme-bg-hover)] hover:text-[var(--theme-text-primary)]"
      onClick={onClick}
    >
      {children}
    </button>
  );
}

function Rail() {
  const { t } = useTranslation();
  const app = () => useAppStore.getState();
  // Each tool opens its tab and brings the sidebar back.
  const openAndExpand = (open: () => void) => () => {
    open();
    app().toggleSidebar();
  };
  return (
    <div className="sidebar-rail flex h-full w-[2.5rem] shrink-0 select-none flex-col items-center gap-1 border-r border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] py-2">
      <RailButton title={t("sidebar.expandSidebar")} onClick={() => app().toggleSidebar()}>
        <SidebarExpandIcon size={16} />
      </RailButton>
      <div className="min-h-0 w-full flex-1 overflow-visible">
        <FlyoutTree />
      </div>
      <RailButton title={t("sidebar.search")} onClick={openAndExpand(() => app().openSearchTab())}>
        <SearchIcon size={16} />
      </RailButton>
      <RailButton
        title={t("sidebar.settings")}
        onClick={openAndExpand(() => app().openSettingsTab())}
      >
        <GearIcon size={16} />
      </RailButton>
      <RailButton title={t("sidebar.aiChat")} onClick={openAndExpand(() => app().openChatTab())}>
        <SparkleIcon size={16} />
      </RailButton>
      <RailButton title={t("sidebar.homeMenu")} onClick={() => void handleGoToMenu()}>
        <HomeIcon size={16} />
      </RailButton>
    </div>
  );
}

export function MainLayout() {
  useGlobalShortcuts();
  // The window's one auto-save runner lives as long as the workspace.
  useAutoSave();
  // The open folder is followed on disk whether the sidebar is shown or collapsed.
  useFolderWatcher();
  const collapsed = useAppStore((s) => s.sidebarCollapsed);
  const width = useAppStore((s) => s.sidebarWidth);
  const setSidebarWidth = useAppStore((s) => s.setSidebarWidth);
  const layout = useRef<HTMLDivElement | null>(null);
  const [dragging, setDragging] = useState(false);

  useEffect(() => {
    const el = layout.current;
    if (!dragging || !el) return;
    const move = (e: MouseEvent) =>
      setSidebarWidth(clampSidebarWidth(e.clientX - el.getBoundingClientRect().left));
    const end = () => setDragging(false);
    el.addEventListener("mousemove", move);
    el.addEventListener("mouseleave", end);
    window.addEventListener("mouseup", end);
    const { cursor, userSelect } = el.style;
    el.style.cursor = "col-resize";
    el.style.userSelect = "none";
    return () => {
      el.removeEventListener("mousemove", move);
      el.removeEventListener("mouseleave", end);
      window.removeEventListener("mouseup", end);
      el.style.cursor = cursor;
      el.style.userSelect = userSelect;
    };
  }, [dragging, setSidebarWidth]);

  return (
    <div ref={layout} className="main-layout flex min-h-0 flex-1 overflow-hidden">
      {collapsed ? (
        <Rail />
      ) : (
        <>
          <div className="sidebar-box h-full shrink-0 overflow-hidden" style={{ width }}>
            <Sidebar />
          </div>
          <div
            role="separator"
            aria-orientation="vertical"
            className={
              "resize-handle sidebar-handle w-px shrink-0 cursor-col-resize transition-colors duration-150 " +
              (dragging
                ? "bg-[var(--theme-accent-primary-hover)]"
                : "bg-[var(--theme-border-primary)] hover:bg-[var(--theme-accent-primary)]")
            }
            onMouseDown={(e) => {
              e.preventDefault();
              setDragging(true);
            }}
          />
        </>
      )}
      <div className={`flex min-h-0 min-w-0 flex-1 ${dragging ? "pointer-events-none" : ""}`}>
        <ContentPanel />
      </div>
    </div>
  );
}
