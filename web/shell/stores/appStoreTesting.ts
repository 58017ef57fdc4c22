// A fresh workspace store for each test, loaded as a window of the given label would load it.
import { installFakeBridge } from "@/framework/testing";
import type { FileTreeNode } from "./fileTreeNode";

export async function loadAppStore(label = "main", stored?: { key: string; text: string }) {
  vi.resetModules();
  installFakeBridge({}, label);
  if (stored) localStorage.setItem(stored.key, stored.text);
  const app = await import("./appStore");
  const settings = await import("./settingsStore");
  return { ...app, store: app.useAppStore, settings: settings.useSettingsStore };
}

type Store = Awaited<ReturnType<typeof loadAppStore>>["store"];

/** Opens a file tab for each name, at /p/name with the text "text of name". */
export function openFiles(store: Store, ...names: string[]) {
  for (const n of names) store.getState().openTab(`/p/${n}`, n, `text of ${n}`);
}

export const tabIds = (store: Store) => store.getState().tabs.map((t) => t.id);
export const closedIds = (store: Store) => store.getState().recentlyClosed.map((t) => t.id);

export const dirNode = (path: string, children: FileTreeNode[] | null): FileTreeNode => ({
  name: path.split("/").pop()!,
  path,
  isDirectory: true,
  isArchive: false,
  isHidden: false,
  children,
  extension: null,
});

export const fileNode = (path: string): FileTreeNode => ({
  ...dirNode(path, null),
  isDirectory: false,
  extension: "md",
});
