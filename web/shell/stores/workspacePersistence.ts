// What of one window's workspace outlives a reload: the folder, the sidebar and the folder left
// last, under a key of the window's own.
import type { AppData, AppState } from "./appSlice";

export type PersistedApp = Pick<
  AppData,
  "selectedFolder" | "sidebarWidth" | "sidebarCollapsed" | "lastSessionFolder"
>;

export const WORKSPACE_STORE_VERSION = 0;

export function persistedWorkspace(s: AppState): PersistedApp {
  return {
    selectedFolder: s.selectedFolder,
    sidebarWidth: s.sidebarWidth,
    sidebarCollapsed: s.sidebarCollapsed,
    lastSessionFolder: s.lastSessionFolder,
  };
}

/** Takes the four persisted fields from storage, each only when it has the right type. */
export function mergeStoredWorkspace(stored: unknown, current: AppState): AppState {
  if (typeof stored !== "object" || stored === null) return current;
  const s = stored as Record<string, unknown>;
  const next = { ...current };
  const pathOrNull = (v: unknown) => v === null || typeof v === "string";
  if (pathOrNull(s.selectedFolder)) next.selectedFolder = s.selectedFolder as string | null;
  if (typeof s.sidebarWidth === "number" && Number.isFinite(s.sidebarWidth)) {
    next.sidebarWidth = s.sidebarWidth;
  }
  if (typeof s.sidebarCollapsed === "boolean") next.sidebarCollapsed = s.sidebarCollapsed;
  if (pathOrNull(s.lastSessionFolder))
    next.lastSessionFolder = s.lastSessionFolder as string | null;
  return next;
}
