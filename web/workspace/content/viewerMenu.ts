// The viewer's context menu: edit, save, reveal, search, compare, reload and print.
import { t } from "@/locales/i18n";
import type { ViewType } from "@/viewers/formats/fileTypeRegistry";
import { useAppStore, withoutEdits, type TabRecord } from "@/shell/stores/appStore";
import type { CompareEntry } from "@/workspace/diff/compareEntry";
import { diffTabIsOpen } from "@/workspace/diff/compareEntry";
import type { ContextMenuItem } from "@/workspace/shared/ContextMenu";
import { revealInFileManager } from "@/workspace/shared/platform";
import { readFileForName } from "@/workspace/tabs/readTabFile";
import { printWholeDocument } from "@/viewers/shared/wholeDocument";
import { FORMAT_BY_VIEW_TYPE } from "@/viewers/formats/formats";

/** A text document: not a compare tab, an image, a PDF, a book or a notebook. */
export function isDocumentKind(tab: TabRecord, viewType: ViewType): boolean {
  return tab.type !== "diff" && FORMAT_BY_VIEW_TYPE[viewType].edits;
}

/** Whether the view puts its content into the print area (compare tabs too). */
export function isPrintable(tab: TabRecord, viewType: ViewType): boolean {
  return tab.type === "diff" || FORMAT_BY_VIEW_TYPE[viewType].prints;
}

// The newest reload of each tab; an older read that answers later is dropped.
const latestReload = new Map<string, number>();
let reloads = 0;

/** Puts the file's text on disk into the tab, dropping its unsaved text without asking. */
export async function reloadTab(id: string, path: string, name: string): Promise<void> {
  const mine = ++reloads;
  latestReload.set(id, mine);
  let text: string | null = null;
  try {
    text = await readFileForName(path, name);
  } catch {
    // A failed read changes nothing and shows nothing.
  }
  if (latestReload.get(id) !== mine) return;
  latestReload.delete(id);
  if (text === null) return;
  const fresh = text;
  useAppStore.setState((s) => ({
    tabs: s.tabs.map((tab) => (tab.id === id ? withoutEdits({ ...tab, content: fresh }) : tab)),
  }));
}

export interface ViewerMenuContext {
  tab: TabRecord;
  viewType: ViewType;
  isEditing: boolean;
  readOnly: boolean;
  compare: CompareEntry;
  saveFile: (id: string) => Promise<void>;
}

export function buildViewerMenuItems(c: ViewerMenuContext): ContextMenuItem[] {
  const { tab } = c;
  const app = useAppStore.getState();
  const documentKind = isDocumentKind(tab, c.viewType);
  const items: ContextMenuItem[] = [];

  if (documentKind) {
    items.push(
      c.isEditing
        ? {
            label: t("viewerMenu.exitEdit"),
            action: () => app.exitEditMode(),
            disabled: c.readOnly,
          }
        : {
            label: t("viewerMenu.edit"),
            action: () => app.setEditingTab(tab.id),
            disabled: c.readOnly,
          },
    );
    if (
      c.isEditing &&
      !c.readOnly &&
      tab.editedContent != null &&
      tab.editedContent !== tab.content
    ) {
      items.push({ label: t("viewerMenu.save"), action: () => c.saveFile(tab.id) });
    }
    items.push("separator");
  }

  items.push({
    label: t("fileTree.revealInExplorer"),
    action: () => revealInFileManager(tab.path),
  });

  if (documentKind) {
    items.push("separator", {
      label: t("viewerMenu.searchSelection"),
      action: () => {
        const selected = window.getSelection()?.toString().trim() ?? "";
        app.openSearchTabWithQuery(selected !== "" ? selected : tab.name);
      },
    });
    items.push("separator");
    const file = { path: tab.path, name: tab.name };
    const source = c.compare.source;
    if (source && source.path !== tab.path) {
      items.push({
        label: t("fileTree.compareWith", { name: source.name }),
        action: () => c.compare.compareWith(file, diffTabIsOpen(c.compare.pendingTabId)),
      });
    }
    items.push({
      label: t("fileTree.selectForCompare"),
      action: () => c.compare.selectForCompare(file, diffTabIsOpen(c.compare.pendingTabId)),
    });
  }

  items.push("separator", {
    label: t("viewerMenu.reload"),
    action: () => reloadTab(tab.id, tab.path, tab.name),
  });
  // Only a view with content in the print area offers printing.
  if (isPrintable(tab, c.viewType)) {
    items.push({ label: t("viewerMenu.print"), action: printWholeDocument });
  }
  return items;
}
