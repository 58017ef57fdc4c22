// The collapsed rail's folder button: hovering it shows the tree in a flyout.
import { useCallback, useEffect, useRef, useState } from "react";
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

  // Stable, so the listener below is added once for each time the flyout opens.
  const cancelClose = useCallback(() => {
    if (closeTimer.current !== null) clearTimeout(closeTimer.current);
    closeTimer.current = null;
  }, []);
  const close = useCallback(() => {
    cancelClose();
    setTop(null);
  }, [cancelClose]);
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
  }, [top, close]);

  useEffect(() => cancelClose, [cancelClose]);

  if (!folderTree) return <div className="flex-1" />;

  const name = (selectedFolder && baseName(selectedFolder)) || "Files";

  return (
    <>
      <button
        ref={button}
        type="button"
        className="flyout-tree-button icon-button h-[32px] w-[32px]"
        title={name}
        onMouseEnter={openFlyout}
        onMouseLeave={closeSoon}
      >
        <pack.folder size={18} className="text-[var(--theme-icon-folder)]" />
      </button>
      {top !== null && (
        <div
          ref={flyout}
          className="flyout-tree fixed z-[800] flex max-h-[70vh] flex-col rounded-[6px] border border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] text-[var(--theme-text-primary)] shadow-[0_4px_16px_rgba(0,0,0,0.18)] select-none"
          onMouseEnter={cancelClose}
          onMouseLeave={closeSoon}
          style={{ top, left: FLYOUT_LEFT, width: FLYOUT_WIDTH }}
        >
          <div className="pane-header">
            <span className="pane-header-title">{name}</span>
            <button
              type="button"
              title="Expand sidebar"
              onClick={() => {
                close();
                useAppStore.getState().toggleSidebar();
              }}
              className="icon-button"
            >
              <SidebarExpandIcon size={16} />
            </button>
          </div>
          <div className="overflow-y-auto px-0 py-[4px]">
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
