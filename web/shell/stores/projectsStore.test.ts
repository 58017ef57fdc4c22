import type { ProjectRecord, ProjectSession } from "./projectsStore";

const KEY = "tavin-projects";

async function load(storedText?: string) {
  vi.resetModules();
  if (storedText !== undefined) localStorage.setItem(KEY, storedText);
  const mod = await import("./projectsStore");
  return mod.useProjectsStore;
}

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

function project(i: number, isFavorite = false): ProjectRecord {
  return {
    id: `/p${i}`,
    path: `/p${i}`,
    name: `p${i}`,
    lastOpenedAt: 1000 + i,
    isFavorite,
    fileTypeFilter: null,
  };
}

function seeded(projects: ProjectRecord[]): string {
  return JSON.stringify({ state: { projects }, version: 2 });
}

describe("projects store", () => {
  it("adds a project once, updating only its last-opened time on the next add", async () => {
    vi.useFakeTimers({ now: 5000 });
    const store = await load();
    const first = store.getState().addProject("/work/a", "a");
    expect(first).toEqual({
      id: "/work/a",
      path: "/work/a",
      name: "a",
      lastOpenedAt: 5000,
      isFavorite: false,
      fileTypeFilter: null,
    });
    vi.setSystemTime(9000);
    const again = store.getState().addProject("/work/a", "renamed");
    expect(again).toMatchObject({ name: "a", lastOpenedAt: 9000 });
    expect(store.getState().projects).toHaveLength(1);
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({
      state: { projects: [again] },
      version: 2,
    });
  });

  it("evicts the least recently opened project at the 51st", async () => {
    vi.useFakeTimers({ now: 10_000 });
    const store = await load(seeded(Array.from({ length: 50 }, (_, i) => project(i))));
    store.getState().addProject("/new", "new");
    const paths = store.getState().projects.map((p) => p.path);
    expect(paths).toHaveLength(50);
    expect(paths[0]).toBe("/new");
    expect(paths).not.toContain("/p0");
  });

  it("never evicts the project just added, even among 50 favourites", async () => {
    vi.useFakeTimers({ now: 10_000 });
    const favourites = Array.from({ length: 50 }, (_, i) => project(i, true));
    const store = await load(seeded(favourites));
    const added = store.getState().addProject("/new", "new");
    const projects = store.getState().projects;
    expect(projects).toHaveLength(50);
    expect(projects.at(-1)).toEqual(added);
    expect(projects.map((p) => p.path)).not.toContain("/p0");
    expect(store.getState().getProjectByPath("/new")).toEqual(added);
  });

  it("changes nothing for unknown ids and toggles favourites and filters of known ones", async () => {
    const store = await load(seeded([project(1)]));
    const s = () => store.getState();
    const before = s().projects;
    s().toggleFavorite("/nope");
    s().removeProject("/nope");
    s().setFileTypeFilter("/nope", { enabledExtensions: ["md"], scannedAt: 1 });
    s().saveSession("/nope", {
      tabs: [],
      activeTabId: null,
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: [],
    });
    expect(s().projects).toBe(before);

    s().toggleFavorite("/p1");
    s().setFileTypeFilter("/p1", { enabledExtensions: ["md", "png"], scannedAt: 7 });
    expect(s().projects[0]).toMatchObject({
      isFavorite: true,
      fileTypeFilter: { enabledExtensions: ["md", "png"], scannedAt: 7 },
    });
    s().removeProject("/p1");
    expect(s().projects).toEqual([]);
  });

  it("stores sessions without tab contents, edits or preview flags", async () => {
    const store = await load(seeded([project(1)]));
    const session = {
      tabs: [
        { id: "/p1/a.md", path: "/p1/a.md", name: "a.md", content: "# big text", readOnly: true },
        { id: "__settings__", path: "", name: "Settings", content: "", type: "settings" },
      ],
      activeTabId: "/p1/a.md",
      editingTabId: null,
      editorViewMode: "split",
      expandedFolders: ["/p1/docs"],
    } as unknown as ProjectSession;
    store.getState().saveSession("/p1", session);
    const expected = {
      tabs: [
        { id: "/p1/a.md", path: "/p1/a.md", name: "a.md", readOnly: true },
        { id: "__settings__", path: "", name: "Settings", type: "settings" },
      ],
      activeTabId: "/p1/a.md",
      editingTabId: null,
      editorViewMode: "split",
      expandedFolders: ["/p1/docs"],
    };
    expect(store.getState().getSession("/p1")).toEqual(expected);
    expect(localStorage.getItem(KEY)).not.toContain("big text");
    expect(store.getState().getSession("/nope")).toBeUndefined();
  });

  it("logs a storage failure while saving a session instead of throwing", async () => {
    const store = await load(seeded([project(1)]));
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    const session: ProjectSession = {
      tabs: [],
      activeTabId: null,
      editingTabId: null,
      editorViewMode: "raw",
      expandedFolders: [],
    };
    expect(() => store.getState().saveSession("/p1", session)).not.toThrow();
    expect(logged).toHaveBeenCalled();
    expect(store.getState().getSession("/p1")).toEqual(session);
  });

  it("takes an older record over and writes it back at version 2", async () => {
    const text = JSON.stringify({ state: { projects: [project(3), "junk"] }, version: 1 });
    const store = await load(text);
    expect(store.getState().projects).toEqual([project(3)]);
    expect(JSON.parse(localStorage.getItem(KEY)!).version).toBe(2);
  });
});
