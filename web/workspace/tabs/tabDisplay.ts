// How a tab looks: its shown name, its icon colour and which tool buttons it allows.
import { getFileCategory, getFileViewType } from "@/viewers/formats/fileTypeRegistry";
import type { TabRecord } from "@/shell/stores/appStore";
import { extensionOf } from "@/workspace/shared/paths";

/** The name without its last extension, unless its only "." is the first character. */
export function tabDisplayName(name: string, hideFileExtensions: boolean): string {
  if (!hideFileExtensions) return name;
  const dot = name.lastIndexOf(".");
  return dot <= 0 ? name : name.slice(0, dot);
}

export function isSpecialTab(tab: TabRecord): boolean {
  return tab.type === "search" || tab.type === "settings" || tab.type === "chat";
}

function lowerExtension(name: string): string | null {
  return extensionOf(name)?.toLowerCase() ?? null;
}

/** The category colour of a file or compare tab's icon. */
export function tabIconColor(tab: TabRecord): string {
  if (tab.type === "diff") return "var(--theme-icon-data)";
  return `var(--theme-icon-${getFileCategory(tab.name, lowerExtension(tab.name))})`;
}

/** The navigation button shows for Markdown (md, markdown only) and EPUB tabs. */
export function hasNavigation(tab: TabRecord | null): boolean {
  if (!tab || isSpecialTab(tab)) return false;
  const ext = lowerExtension(tab.name);
  return ext === "md" || ext === "markdown" || getFileViewType(tab.name, ext) === "epub";
}

const READ_ONLY_VIEWS = new Set(["image", "pdf", "epub", "notebook"]);

/** Read-only for the edit button: the flag, or a view that has no editor. */
export function isReadOnlyTab(tab: TabRecord): boolean {
  if (tab.readOnly) return true;
  return READ_ONLY_VIEWS.has(getFileViewType(tab.name, lowerExtension(tab.name)));
}

export function canEditTab(tab: TabRecord | null): boolean {
  return tab !== null && !isSpecialTab(tab) && !isReadOnlyTab(tab);
}
