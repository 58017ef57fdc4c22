// One entry of the collapsed rail's flyout: folders open on their own, files open pinned.
import { useState, type CSSProperties } from "react";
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
        style={{ color: open ? "var(--theme-icon-folder-open)" : "var(--theme-icon-folder)" }}
      />
    );
  } else {
    icon = (
      <pack.file
        size={16}
        style={{ color: node.isArchive ? "var(--theme-icon-folder)" : categoryColor(node) }}
      />
    );
  }

  return (
    <>
      <div
        className="sidebar-item flyout-tree-item"
        data-path={node.path}
        onClick={onClick}
        style={{ ...rowStyle, paddingLeft: level * 16 + 8 }}
      >
        {container ? (
          <pack.chevron
            size={14}
            style={{
              color: "var(--theme-icon-chevron)",
              transform: open ? "rotate(90deg)" : "none",
            }}
          />
        ) : (
          <span style={{ width: 14, flexShrink: 0 }} />
        )}
        {icon}
        <span style={{ overflow: "hidden", textOverflow: "ellipsis", marginLeft: 2 }}>
          {node.name}
        </span>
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

const rowStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  gap: 4,
  height: 26,
  paddingRight: 8,
  cursor: "pointer",
  fontSize: "0.8125rem",
  whiteSpace: "nowrap",
};
