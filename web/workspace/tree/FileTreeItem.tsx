// One row of the file tree, and below it, while expanded, its children.
import { memo, useEffect, useRef, type MouseEvent } from "react";
import { getFileCategory } from "@/viewers/formats/fileTypeRegistry";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { useIconPack } from "@/workspace/shared/iconPack";
import { EyeOffIcon } from "@/shell/ui/icons";
import { openFile, openPreviewFile } from "@/workspace/tabs/fileTabActions";
import { useFileTreeContext } from "./FileTreeContext";
import { InlineCreateInput } from "./InlineCreateInput";
import { InlineRenameInput } from "./InlineRenameInput";
import { matchesNameFilter } from "./nameFilter";
import { collapseArchive, expandArchive, reloadArchiveEntries } from "./treeActions";

export interface FileTreeItemProps {
  node: FileTreeNode;
  level: number;
  isInsideArchive: boolean;
}

/** A single click opens the preview after this long, unless a double click pins the file. */
export const PREVIEW_CLICK_MS = 250;

export function categoryColor(node: FileTreeNode): string {
  return `var(--theme-icon-${getFileCategory(node.name, node.extension?.toLowerCase() ?? null)})`;
}

function RowIcons({ node, expanded }: { node: FileTreeNode; expanded: boolean }) {
  const pack = useIconPack();
  const container = node.isDirectory || node.isArchive;
  const chevron = container ? (
    <pack.chevron
      size={14}
      className={`tree-chevron [transition:transform_0.1s] ${expanded ? "tree-chevron-open" : ""}`}
    />
  ) : (
    <span className="tree-chevron-space" />
  );
  const folderColor = expanded
    ? "text-[var(--theme-icon-folder-open)]"
    : "text-[var(--theme-icon-folder)]";
  let icon;
  if (node.isArchive) {
    const Archive = expanded ? pack.archiveOpen : pack.archive;
    icon = <Archive size={16} className={folderColor} />;
  } else if (node.isDirectory) {
    const Folder = expanded ? pack.folderOpen : pack.folder;
    icon = node.isHidden ? (
      <EyeOffIcon size={16} className={folderColor} />
    ) : (
      <Folder size={16} className={folderColor} />
    );
  } else if (node.isHidden) {
    icon = <EyeOffIcon size={16} className="opacity-60" style={{ color: categoryColor(node) }} />;
  } else {
    icon = <pack.file size={16} style={{ color: categoryColor(node) }} />;
  }
  return (
    <>
      {chevron}
      {icon}
    </>
  );
}

export const FileTreeItem = memo(function FileTreeItem({
  node,
  level,
  isInsideArchive,
}: FileTreeItemProps) {
  const { filterText, renameState, setRenameState, inlineInput, setInlineInput, setContextMenu } =
    useFileTreeContext();
  const expanded = useAppStore((s) => s.expandedFolders.has(node.path));
  const active = useAppStore((s) => s.activeTabId === node.path);
  const archiveFailure = useAppStore((s) =>
    node.isArchive ? (s.archiveFailures.get(node.path) ?? null) : null,
  );
  const openTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(
    () => () => {
      if (openTimer.current !== null) clearTimeout(openTimer.current);
    },
    [],
  );

  const entriesMissing = node.isArchive && expanded && node.children === null;
  useEffect(() => {
    if (entriesMissing) void reloadArchiveEntries(node.path);
  }, [entriesMissing, node.path]);

  if (filterText !== "" && !matchesNameFilter(node, filterText)) return null;

  const container = node.isDirectory || node.isArchive;
  const indent = level * 16 + 8;

  const cancelTimer = () => {
    if (openTimer.current !== null) clearTimeout(openTimer.current);
    openTimer.current = null;
  };

  const onClick = () => {
    if (node.isArchive) {
      void (expanded ? collapseArchive(node.path) : expandArchive(node.path));
    } else if (node.isDirectory) {
      useAppStore.getState().toggleFolder(node.path);
    } else {
      cancelTimer();
      openTimer.current = setTimeout(() => {
        openTimer.current = null;
        void openPreviewFile(node.path);
      }, PREVIEW_CLICK_MS);
    }
  };

  const onDoubleClick = () => {
    if (container) return;
    cancelTimer();
    void openFile(node.path);
  };

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    event.stopPropagation();
    setContextMenu({
      x: event.clientX,
      y: event.clientY,
      node,
      isInsideArchive: isInsideArchive || node.isArchive,
    });
  };

  const renaming = renameState?.path === node.path;
  const childInsideArchive = isInsideArchive || node.isArchive;

  return (
    <>
      {renaming ? (
        <InlineRenameInput
          currentName={renameState.currentName}
          nodePath={node.path}
          paddingLeft={indent}
          onDone={() => setRenameState(null)}
        >
          <RowIcons node={node} expanded={expanded} />
        </InlineRenameInput>
      ) : (
        <div
          className={`sidebar-item file-tree-item tree-row ${active ? "active" : ""} ${
            node.isHidden ? "italic opacity-50" : ""
          }`}
          data-path={node.path}
          role="treeitem"
          aria-expanded={container ? expanded : undefined}
          aria-selected={active}
          onClick={onClick}
          onDoubleClick={onDoubleClick}
          onContextMenu={onContextMenu}
          style={{ paddingLeft: indent }}
        >
          <RowIcons node={node} expanded={expanded} />
          <span className="tree-row-name">{node.name}</span>
        </div>
      )}
      {archiveFailure !== null && (
        <div
          role="alert"
          className="tree-archive-error px-2 py-0.5 text-xs break-words text-[var(--theme-error)]"
          style={{ paddingLeft: indent + 16 }}
        >
          {archiveFailure}
        </div>
      )}
      {node.isDirectory && inlineInput?.parentPath === node.path && (
        <InlineCreateInput
          level={level + 1}
          type={inlineInput.type}
          parentPath={node.path}
          onDone={() => setInlineInput(null)}
        />
      )}
      {container &&
        expanded &&
        node.children?.map((child) => (
          <FileTreeItem
            key={child.path}
            node={child}
            level={level + 1}
            isInsideArchive={childInsideArchive}
          />
        ))}
    </>
  );
});
