// The items of a tree row's right-click menu.
import { t } from "@/locales/i18n";
import { useAppStore, type FileTreeNode } from "@/shell/stores/appStore";
import { refreshTree } from "@/workspace/home/useFolderSelection";
import type { ContextMenuItem } from "@/workspace/shared/ContextMenu";
import { parentPath, relativePath } from "@/workspace/shared/paths";
import { copyText, revealInFileManager } from "@/workspace/shared/platform";
import type { InlineInputState, RenameState } from "./FileTreeContext";
import { deleteEntry, unhideExtension } from "./treeActions";
import type { CompareFile } from "@/workspace/diff/diffContent";

export interface NodeMenuContext {
  node: FileTreeNode;
  isInsideArchive: boolean;
  compareSource: CompareFile | null;
  setInlineInput: (input: InlineInputState) => void;
  setRenameState: (state: RenameState) => void;
  selectForCompare: (side: CompareFile) => void;
  compareWith: (side: CompareFile) => void;
}

export function buildNodeMenuItems(ctx: NodeMenuContext): ContextMenuItem[] {
  const { node } = ctx;
  const plain = !ctx.isInsideArchive && !node.isArchive;
  const isFile = !node.isDirectory && !node.isArchive;
  const items: ContextMenuItem[] = [];

  if (plain) {
    const newEntry = (type: "file" | "folder") => () => {
      if (node.isDirectory) {
        if (!useAppStore.getState().expandedFolders.has(node.path)) {
          useAppStore.getState().toggleFolder(node.path);
        }
        ctx.setInlineInput({ parentPath: node.path, type });
      } else {
        ctx.setInlineInput({ parentPath: parentPath(node.path), type });
      }
    };
    items.push(
      { label: t("fileTree.newFile"), action: newEntry("file") },
      { label: t("fileTree.newFolder"), action: newEntry("folder") },
      "separator",
      {
        label: t("fileTree.rename"),
        action: () => ctx.setRenameState({ path: node.path, currentName: node.name }),
      },
      { label: t("fileTree.delete"), danger: true, action: () => deleteEntry(node) },
      "separator",
    );
  }

  items.push(
    { label: t("fileTree.revealInExplorer"), action: () => revealInFileManager(node.path) },
    "separator",
    { label: t("fileTree.copyFullPath"), action: () => copyText(node.path) },
    {
      label: t("fileTree.copyRelativePath"),
      action: () =>
        copyText(relativePath(node.path, node.name, useAppStore.getState().selectedFolder)),
    },
    { label: t("fileTree.copyName"), action: () => copyText(node.name) },
    "separator",
  );

  if (plain && isFile) {
    const side = { path: node.path, name: node.name };
    const source = ctx.compareSource;
    if (source && source.path !== node.path) {
      items.push({
        label: t("fileTree.compareWith", { name: source.name }),
        action: () => ctx.compareWith(side),
      });
    }
    items.push(
      { label: t("fileTree.selectForCompare"), action: () => ctx.selectForCompare(side) },
      "separator",
    );
    if (node.isHidden && node.extension !== null) {
      const ext = node.extension;
      items.push(
        { label: t("fileTree.unhideExtension", { ext }), action: () => unhideExtension(ext) },
        "separator",
      );
    }
  }

  items.push({ label: t("fileTree.refreshTree"), action: () => refreshTree() });
  return items;
}
