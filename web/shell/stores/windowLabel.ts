// The label of this page's window, read once from the bridge before any store is created.
import { currentWindowLabel } from "@/framework";

export const MAIN_WINDOW_LABEL = "main";
const WORKSPACE_STORAGE_KEY = "tavin-storage";

let label: string | null = null;

export function getWindowLabel(): string {
  label ??= currentWindowLabel();
  return label;
}

export function isMainWindow(): boolean {
  return getWindowLabel() === MAIN_WINDOW_LABEL;
}

/** "tavin-storage" in the main window, "tavin-storage-" + the label in any other. */
export function windowStorageKey(): string {
  return isMainWindow() ? WORKSPACE_STORAGE_KEY : `${WORKSPACE_STORAGE_KEY}-${getWindowLabel()}`;
}
