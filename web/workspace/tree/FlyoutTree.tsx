// The collapsed rail's folder button: hovering it shows the tree in a flyout.
import { useEffect, useRef, useState, type CSSProperties } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import { useIconPack } from "@/workspace/shared/iconPack";
import { SidebarExpandIcon } from "@/shell/ui/icons";
import { baseName } from "@/workspace/shared/paths";
import { openFile } from "@/workspace/tabs/fileTabActions";
import { FlyoutTreeItem } from "./FlyoutTreeItem";

export const FLYOUT_CLOSE_DELAY_MS = 150;
const FLYOUT_LEFT = 42;
const FLYOUT_WIDTH = 260;

export function FlyoutTree() {
  const pack = useIconPack();
  const folderTree = useAppStore((s) => s.folderTree);
  const selectedFolder = useAppStore((s) => s.selectedFolder);
  const [top, setTop] = useState<number | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const flyout = useRef<HTMLDivElement>(null);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const cancelClose = () => {
    if (closeTimer.current !== null) clearTimeout(closeTimer.current);
    closeTimer.current = null;
  };
  const close = () => {
    cancelClose();
    setTop(null);
  };
  const closeSoon = () => {
    cancelClose();
    closeTimer.current = setTimeout(close, FLYOUT_CLOSE_DELAY_MS);
  };
  const openFlyout = () => {
    cancelClose();
    if (top === null) setTop(button.current?.getBoundingClientRect().top ?? 0);
  };

  useEffect(() => {
    if (top === null) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (button.current?.contains(target) || flyout.current?.contains(target)) return;
      close();
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [top]);

  useEffect(() => cancelClose, []);

  if (!folderTree) return <div style={{ flex: 1 }} />;

  const name = (selectedFolder && baseName(selectedFolder)) || "Files";

  return (
    <>
      <button
        ref={button}
        type="button"
        className="flyout-tree-button"
        title={name}
        onMouseEnter={openFlyout}
        onMouseLeave={closeSoon}
        style={railButtonStyle}
      >
        <pack.folder size={18} style={{ color: "var(--theme-icon-folder)" }} />
      </button>
      {top !== null && (
        <div
          ref={flyout}
          className="flyout-tree"
          onMouseEnter={cancelClose}
          onMouseLeave={closeSoon}
          style={{ ...flyoutStyle, top }}
        >
          <div style={headerStyle}>
            <span style={titleStyle}>{name}</span>
            <button
              type="button"
              title="Expand sidebar"
              onClick={() => {
                close();
                useAppStore.getState().toggleSidebar();
              }}
              style={iconButtonStyle}
            >
              <SidebarExpandIcon size={16} />
            </button>
          </div>
          <div style={{ overflowY: "auto", padding: "4px 0" }}>
            {folderTree.children?.map((child) => (
              <FlyoutTreeItem
                key={child.path}
                node={child}
                level={0}
                onFileClick={(path) => {
                  void openFile(path);
                  close();
                }}
              />
            ))}
          </div>
        </div>
      )}
    </>
  );
}

const railButtonStyle: CSSProperties = {
  width: 32,
  height: 32,
  padding: 0,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  border: "none",
  borderRadius: 4,
  background: "transparent",
  cursor: "pointer",
};

const flyoutStyle: CSSProperties = {
  position: "fixed",
  left: FLYOUT_LEFT,
  width: FLYOUT_WIDTH,
  maxHeight: "70vh",
  display: "flex",
  flexDirection: "column",
  zIndex: 800,
  borderRadius: 6,
  border: "1px solid var(--theme-border-primary)",
  background: "var(--theme-bg-secondary)",
  color: "var(--theme-text-primary)",
  boxShadow: "0 4px 16px rgba(0, 0, 0, 0.18)",
  userSelect: "none",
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

const iconButtonStyle: CSSProperties = { ...railButtonStyle, width: 26, height: 26 };
