// The open folder's tree: one row per entry below the root, the name inputs and the row menu.
import { useCallback, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { TREE_COMPARE_LOG, diffTabIsOpen, useCompareEntry } from "@/workspace/diff/compareEntry";
import { ContextMenu } from "@/workspace/shared/ContextMenu";
import {
  FileTreeContext,
  type FileTreeContextValue,
  type InlineInputState,
  type RenameState,
  type TreeContextMenu,
} from "./FileTreeContext";
import { FileTreeItem } from "./FileTreeItem";
import { InlineCreateInput } from "./InlineCreateInput";
import { buildNodeMenuItems } from "./nodeMenu";
import { TREE_ROW_PX, useRowsToDraw } from "./rowsToDraw";

export interface FileTreeProps {
  filterText?: string;
}

export function FileTree({ filterText = "" }: FileTreeProps) {
  const { t } = useTranslation();
  const folderTree = useAppStore((s) => s.folderTree);
  const [contextMenu, setContextMenu] = useState<TreeContextMenu | null>(null);
  const [inlineInput, setInlineInput] = useState<InlineInputState | null>(null);
  const [renameState, setRenameState] = useState<RenameState | null>(null);
  // The tree's own compare picks, apart from the viewer menu's; they last while it is shown.
  const compare = useCompareEntry(TREE_COMPARE_LOG);
  const rowsToDraw = useRowsToDraw();

  const value = useMemo<FileTreeContextValue>(
    () => ({
      contextMenu,
      setContextMenu,
      inlineInput,
      setInlineInput,
      renameState,
      setRenameState,
      filterText,
    }),
    [contextMenu, inlineInput, renameState, filterText],
  );

  const closeMenu = useCallback(() => setContextMenu(null), []);

  if (!folderTree) {
    return (
      <div className="text-theme-muted p-[16px] text-[0.8125rem]">
        {t("fileTree.noFolderSelected")}
      </div>
    );
  }

  // Whether the pending compare tab is open is taken as the menu is drawn.
  const pendingExists = contextMenu !== null && diffTabIsOpen(compare.pendingTabId);
  const menuItems = contextMenu
    ? buildNodeMenuItems({
        node: contextMenu.node,
        isInsideArchive: contextMenu.isInsideArchive,
        compareSource: compare.source,
        setInlineInput,
        setRenameState,
        selectForCompare: (side) => void compare.selectForCompare(side, pendingExists),
        compareWith: (side) => void compare.compareWith(side, pendingExists),
      })
    : [];

  const children = folderTree.children ?? [];
  const drawn = children.length > rowsToDraw ? children.slice(0, rowsToDraw) : children;

  return (
    <FileTreeContext.Provider value={value}>
      <div className="file-tree mx-0 my-[4px]" role="tree">
        {inlineInput?.parentPath === folderTree.path && (
          <InlineCreateInput
            level={0}
            type={inlineInput.type}
            parentPath={folderTree.path}
            onDone={() => setInlineInput(null)}
          />
        )}
        {drawn.map((child) => (
          <FileTreeItem key={child.path} node={child} level={0} isInsideArchive={false} />
        ))}
        {/* The rows still to come hold their place, so the pane scrolls as it will. */}
        {drawn !== children && (
          <div
            aria-hidden="true"
            style={{ height: (children.length - drawn.length) * TREE_ROW_PX }}
          />
        )}
      </div>
      {contextMenu && (
        <ContextMenu x={contextMenu.x} y={contextMenu.y} items={menuItems} onClose={closeMenu} />
      )}
    </FileTreeContext.Provider>
  );
}
