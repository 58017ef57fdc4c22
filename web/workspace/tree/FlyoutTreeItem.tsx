// One entry of the collapsed rail's flyout: folders open on their own, files open pinned.
import { useState } from "react";
import type { FileTreeNode } from "@/shell/stores/appStore";
import { useIconPack } from "@/workspace/shared/iconPack";
import { categoryColor } from "./FileTreeItem";

export interface FlyoutTreeItemProps {
  node: FileTreeNode;
  level: number;
  onFileClick: (path: string) => void;
}

export function FlyoutTreeItem({ node, level, onFileClick }: FlyoutTreeItemProps) {
  const pack = useIconPack();
  // Independent of the tree's expanded folders, and closed whenever the flyout opens.
  const [open, setOpen] = useState(false);
  const container = node.isDirectory || node.isArchive;

  const onClick = () => {
    if (container) setOpen((o) => !o);
    else onFileClick(node.path);
  };

  let icon;
  if (node.isDirectory) {
    const Folder = open ? pack.folderOpen : pack.folder;
    icon = (
      <Folder
        size={16}
        className={
          open ? "text-[var(--theme-icon-folder-open)]" : "text-[var(--theme-icon-folder)]"
        }
      />
    );
  } else {
    icon = node.isArchive ? (
      <pack.file size={16} className="text-[var(--theme-icon-folder)]" />
    ) : (
      <pack.file size={16} style={{ color: categoryColor(node) }} />
    );
  }

  return (
    <>
      <div
        className="sidebar-item flyout-tree-item tree-row"
        data-path={node.path}
        onClick={onClick}
        style={{ paddingLeft: level * 16 + 8 }}
      >
        {container ? (
          <pack.chevron size={14} className={`tree-chevron ${open ? "tree-chevron-open" : ""}`} />
        ) : (
          <span className="tree-chevron-space" />
        )}
        {icon}
        <span className="tree-row-name">{node.name}</span>
      </div>
      {container &&
        open &&
        node.children?.map((child) => (
          <FlyoutTreeItem
            key={child.path}
            node={child}
            level={level + 1}
            onFileClick={onFileClick}
          />
        ))}
    </>
  );
}
