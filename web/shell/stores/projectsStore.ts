// The recent projects, one per opened folder, with their file-type filters and saved sessions;
// shared by every window under "tavin-projects".
import { create } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";
import type { EditorViewMode } from "./settingsSchema";
import type { TabRecord } from "./tabRecord";

export const PROJECTS_STORAGE_KEY = "tavin-projects";
export const PROJECTS_VERSION = 2;
export const MAX_PROJECTS = 50;

export interface FileTypeFilter {
  /** Extensions without the dot. */
  enabledExtensions: string[];
  scannedAt: number;
}

/**
 * A saved tab. Its content is not kept: restoring reads every file again, and the contents of
 * 50 projects' tabs (data URLs of images and books among them) would fill the storage.
 */
export type SessionTab = Omit<TabRecord, "content" | "editedContent" | "isPreview">;

export interface ProjectSession {
  tabs: SessionTab[];
  activeTabId: string | null;
  editingTabId: null;
  editorViewMode: EditorViewMode;
  expandedFolders: string[];
}

export interface ProjectRecord {
  id: string;
  path: string;
  name: string;
  lastOpenedAt: number;
  isFavorite: boolean;
  fileTypeFilter: FileTypeFilter | null;
  session?: ProjectSession;
}

export interface ProjectsState {
  projects: ProjectRecord[];
  addProject: (path: string, name: string) => ProjectRecord;
  removeProject: (id: string) => void;
  toggleFavorite: (id: string) => void;
  updateLastOpened: (id: string) => void;
  setFileTypeFilter: (id: string, filter: FileTypeFilter | null) => void;
  getProjectByPath: (path: string) => ProjectRecord | undefined;
  /** Never throws: a storage error is logged and the session stays in memory only. */
  saveSession: (id: string, session: ProjectSession) => void;
  getSession: (id: string) => ProjectSession | undefined;
}

/** Favourites first, then the most recently opened. */
function byRank(a: ProjectRecord, b: ProjectRecord): number {
  if (a.isFavorite !== b.isFavorite) return a.isFavorite ? -1 : 1;
  return b.lastOpenedAt - a.lastOpenedAt;
}

/** Keeps the best-ranked projects, but never evicts the one just added. */
export function keepProjects(projects: ProjectRecord[], added: ProjectRecord): ProjectRecord[] {
  if (projects.length <= MAX_PROJECTS) return projects;
  const ranked = [...projects].sort(byRank);
  const kept = ranked.slice(0, MAX_PROJECTS);
  if (kept.includes(added)) return kept;
  return [...ranked.filter((p) => p !== added).slice(0, MAX_PROJECTS - 1), added];
}

function stripSessionTab(tab: SessionTab | TabRecord): SessionTab {
  const {
    content: _content,
    editedContent: _edited,
    isPreview: _preview,
    ...rest
  } = tab as TabRecord;
  return rest;
}

function isProjectRecord(value: unknown): value is ProjectRecord {
  if (typeof value !== "object" || value === null) return false;
  const p = value as Record<string, unknown>;
  return typeof p.id === "string" && typeof p.path === "string";
}

export function mergeStoredProjects(stored: unknown, current: ProjectsState): ProjectsState {
  if (typeof stored !== "object" || stored === null) return current;
  const projects = (stored as Record<string, unknown>).projects;
  if (!Array.isArray(projects)) return current;
  return { ...current, projects: projects.filter(isProjectRecord) };
}

export const useProjectsStore = create<ProjectsState>()(
  persist(
    (set, get) => {
      const updateProject = (id: string, change: (p: ProjectRecord) => ProjectRecord) => {
        if (!get().projects.some((p) => p.id === id)) return;
        set((s) => ({ projects: s.projects.map((p) => (p.id === id ? change(p) : p)) }));
      };

      return {
        projects: [],

        addProject: (path, name) => {
          const existing = get().projects.find((p) => p.path === path);
          if (existing) {
            const updated = { ...existing, lastOpenedAt: Date.now() };
            set((s) => ({ projects: s.projects.map((p) => (p === existing ? updated : p)) }));
            return updated;
          }
          const added: ProjectRecord = {
            id: path,
            path,
            name,
            lastOpenedAt: Date.now(),
            isFavorite: false,
            fileTypeFilter: null,
          };
          set((s) => ({ projects: keepProjects([...s.projects, added], added) }));
          return added;
        },

        removeProject: (id) => {
          if (!get().projects.some((p) => p.id === id)) return;
          set((s) => ({ projects: s.projects.filter((p) => p.id !== id) }));
        },

        toggleFavorite: (id) => updateProject(id, (p) => ({ ...p, isFavorite: !p.isFavorite })),
        updateLastOpened: (id) => updateProject(id, (p) => ({ ...p, lastOpenedAt: Date.now() })),
        setFileTypeFilter: (id, fileTypeFilter) =>
          updateProject(id, (p) => ({ ...p, fileTypeFilter })),
        getProjectByPath: (path) => get().projects.find((p) => p.path === path),

        saveSession: (id, session) => {
          const stored: ProjectSession = { ...session, tabs: session.tabs.map(stripSessionTab) };
          try {
            updateProject(id, (p) => ({ ...p, session: stored }));
          } catch (error) {
            console.error("Failed to save the project session:", error);
          }
        },

        getSession: (id) => get().projects.find((p) => p.id === id)?.session,
      };
    },
    {
      name: PROJECTS_STORAGE_KEY,
      version: PROJECTS_VERSION,
      storage: createJSONStorage(() => localStorage),
      partialize: (s) => ({ projects: s.projects }),
      // Older records are taken over as they are.
      migrate: (state) => state as ProjectsState,
      merge: (stored, current) => mergeStoredProjects(stored, current),
    },
  ),
);
