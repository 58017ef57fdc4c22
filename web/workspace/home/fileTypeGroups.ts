// The file-type dialog's groups, columns and choices.
import {
  SIMPLE_PROJECT_EXTENSIONS,
  getExtensionCategory,
  type FileCategory,
} from "@/viewers/formats/fileTypeRegistry";
import type { FileTypeFilter } from "@/shell/stores/projectsStore";
import type { ExtensionCount, FolderFileTypes } from "./useFolderSelection";

export const GROUP_ORDER: FileCategory[] = ["markdown", "image", "code", "config", "data", "text"];

export interface FileTypeGroup {
  category: FileCategory;
  /** One list, or two when the group holds more than four entries (left gets the larger half). */
  columns: ExtensionCount[][];
}

export function groupExtensions(scan: FolderFileTypes | null): FileTypeGroup[] {
  const entries = scan?.extensions ?? [];
  const groups: FileTypeGroup[] = [];
  for (const category of GROUP_ORDER) {
    const inGroup = entries.filter((e) => getExtensionCategory(e.extension) === category);
    if (inGroup.length === 0) continue;
    if (inGroup.length > 4) {
      const half = Math.ceil(inGroup.length / 2);
      groups.push({ category, columns: [inGroup.slice(0, half), inGroup.slice(half)] });
    } else {
      groups.push({ category, columns: [inGroup] });
    }
  }
  return groups;
}

/** The scanned extensions the simple projects are made of. */
export function simpleExtensions(scan: FolderFileTypes | null): string[] {
  return (scan?.extensions ?? [])
    .map((e) => e.extension)
    .filter((e) => SIMPLE_PROJECT_EXTENSIONS.has(e.toLowerCase()));
}

export function allExtensions(scan: FolderFileTypes | null): string[] {
  return (scan?.extensions ?? []).map((e) => e.extension);
}

/** The existing filter's choice, else the simple types among those scanned. */
export function initialChoice(
  scan: FolderFileTypes | null,
  existingFilter: FileTypeFilter | null | undefined,
): Set<string> {
  return new Set(existingFilter ? existingFilter.enabledExtensions : simpleExtensions(scan));
}

/** The chosen extensions: the scanned ones in scan order, then any others the choice held. */
export function chosenList(scan: FolderFileTypes | null, chosen: ReadonlySet<string>): string[] {
  const scanned = allExtensions(scan);
  return [
    ...scanned.filter((e) => chosen.has(e)),
    ...[...chosen].filter((e) => !scanned.includes(e)),
  ];
}
