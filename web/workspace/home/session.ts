// A project's open tabs kept across visits: stored when the workspace closes, read back (from
// disk, since sessions hold no contents) when the project opens again.
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import {
  useProjectsStore,
  type ProjectSession,
  type SessionTab,
} from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import type { EditorViewMode } from "@/shell/stores/settingsSchema";
import { readFileForName } from "@/workspace/tabs/readTabFile";

function isSessionKept(tab: TabRecord, previewTabId: string | null): boolean {
  if (tab.type === "search" || tab.type === "diff" || tab.type === "chat") return false;
  return tab.id !== previewTabId && !tab.isPreview;
}

function sessionTab(tab: TabRecord): SessionTab {
  const { content: _content, editedContent: _edited, isPreview: _preview, ...rest } = tab;
  return rest;
}

/** The session record of the current workspace. */
export function buildSession(): ProjectSession {
  const s = useAppStore.getState();
  const remember = useSettingsStore.getState().rememberOpenTabs;
  return {
    tabs: remember ? s.tabs.filter((t) => isSessionKept(t, s.previewTabId)).map(sessionTab) : [],
    activeTabId: remember && s.activeTabId !== s.previewTabId ? s.activeTabId : null,
    editingTabId: null,
    editorViewMode: s.editorViewMode,
    expandedFolders: [...s.expandedFolders],
  };
}

/** Stores the session of the open folder's project; nothing without one. */
export function saveCurrentSession(): void {
  const folder = useAppStore.getState().selectedFolder;
  if (!folder) return;
  const projects = useProjectsStore.getState();
  const project = projects.getProjectByPath(folder);
  if (!project) return;
  projects.saveSession(project.id, buildSession());
}

const VIEW_MODES: readonly string[] = ["raw", "split", "preview"];

function isRestorable(tab: unknown): tab is SessionTab {
  if (typeof tab !== "object" || tab === null) return false;
  const t = tab as Record<string, unknown>;
  return (
    typeof t.id === "string" &&
    typeof t.path === "string" &&
    t.path !== "" &&
    typeof t.name === "string"
  );
}

/**
 * Replaces the open tabs with the saved ones of the project at this path. Files that can no longer
 * be read are left out without a message; everything is set in one update. Without saved tabs
 * that is done before this returns, and nothing is returned to wait for.
 */
export function restoreSession(folderPath: string): Promise<void> | undefined {
  const session = useProjectsStore.getState().getSession(folderPath);
  const saved = Array.isArray(session?.tabs) ? session.tabs : [];
  if (!session || saved.length === 0) {
    useAppStore.setState({
      tabs: [],
      activeTabId: null,
      previewTabId: null,
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: new Set(),
      recentlyClosed: [],
    });
    return;
  }
  return restoreTabs(folderPath, session, saved);
}

async function restoreTabs(
  folderPath: string,
  session: ProjectSession,
  saved: SessionTab[],
): Promise<void> {
  const wanted = saved.filter(isRestorable);
  const reads = await Promise.allSettled(wanted.map((t) => readFileForName(t.path, t.name)));
  // The user may have left the folder while its files were read.
  if (useAppStore.getState().selectedFolder !== folderPath) return;
  const tabs: TabRecord[] = [];
  reads.forEach((read, i) => {
    if (read.status === "fulfilled") tabs.push({ ...wanted[i], content: read.value });
  });
  const activeTabId = tabs.some((t) => t.id === session.activeTabId)
    ? session.activeTabId
    : (tabs[0]?.id ?? null);
  const mode = session.editorViewMode as string;
  useAppStore.setState({
    tabs,
    activeTabId,
    previewTabId: null,
    editingTabId: null,
    editorViewMode: VIEW_MODES.includes(mode) ? (mode as EditorViewMode) : "raw",
    expandedFolders: new Set(
      Array.isArray(session.expandedFolders)
        ? session.expandedFolders.filter((p) => typeof p === "string")
        : [],
    ),
    recentlyClosed: [],
  });
}
