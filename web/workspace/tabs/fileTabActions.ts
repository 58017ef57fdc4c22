// What happens around the store's tab actions: reading the file, the confirmations before
// unsaved edits go, writing, and going home. Plain functions over the stores, so that every
// caller (hooks, menus, shortcuts, auto-save) shares them.
import type { MouseEvent as ReactMouseEvent } from "react";
import { ask, confirm } from "@/framework/dialog";
import { readDir } from "@/framework/fs";
import { t } from "@/locales/i18n";
import { invokeCommand } from "@/shell/invokeCommand";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { settleEdits } from "@/shell/stores/editSlice";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { trackUsage } from "@/shell/trackUsage";
import { saveCurrentSession } from "@/workspace/home/session";
import { baseName, parentPath, separatorOf } from "@/workspace/shared/paths";
import { failureText, nativeFailure } from "@/workspace/shared/nativeFailure";
import { readFileForName, readTabFile, type TabFile } from "./readTabFile";
import { confirmDiscardUnsaved, getUnsavedTabs, isModified, saidYes } from "./unsavedTabs";

const READ_FAILED = "Failed to read file";
const SAVE_FAILED = "Failed to save file";

// Every read a tab waits for takes a number; a preview whose read was overtaken by a newer one
// is dropped, so a slow file never replaces the one clicked after it.
let lastRead = 0;

/** With tabs turned off one document shows at a time: the others go, after asking. */
async function makeRoomForSingleTab(): Promise<boolean> {
  if (useSettingsStore.getState().tabsEnabled) return true;
  const ok = await confirmDiscardUnsaved(getUnsavedTabs(useAppStore.getState().tabs));
  if (ok) useAppStore.getState().closeAllTabs();
  return ok;
}

/**
 * Which file could not be opened and why, in the words of the fixed text: the path within the
 * open folder, and the reason the system gave (after the command's own "Failed to read file").
 */
export function openFailureText(path: string, error: unknown): string {
  const folder = useAppStore.getState().selectedFolder;
  const shown = folder && path.startsWith(folder + "/") ? path.slice(folder.length + 1) : path;
  const raw = typeof error === "string" ? error : error instanceof Error ? error.message : "";
  const native = nativeFailure(raw);
  const reason = native?.action === "read file" ? native.reason : raw;
  return `${READ_FAILED} "${shown}"${reason ? `: ${reason}` : ""}`;
}

async function readInto(path: string, open: (file: TabFile) => void, dropWhenOvertaken: boolean) {
  const store = useAppStore.getState();
  const read = ++lastRead;
  store.setLoading(true);
  store.setError(null);
  store.setOpenFailure(null);
  try {
    const file = await readTabFile(path);
    if (dropWhenOvertaken && read !== lastRead) return;
    if (!(await makeRoomForSingleTab())) return;
    open(file);
  } catch (error) {
    // The document being read stays as it is; a notice over it names the file that failed.
    if (!dropWhenOvertaken || read === lastRead) {
      useAppStore.getState().setOpenFailure(openFailureText(path, error));
    }
  } finally {
    if (read === lastRead) useAppStore.getState().setLoading(false);
  }
}

/** Opens the file as a pinned tab; a tab it already has (preview or not) is only activated. */
export async function openFile(path: string): Promise<void> {
  const existing = useAppStore.getState().tabs.find((tab) => tab.path === path);
  if (existing) {
    useAppStore.getState().setOpenFailure(null);
    useAppStore.getState().setActiveTab(existing.id);
    return;
  }
  await readInto(
    path,
    (file) => useAppStore.getState().openTab(path, file.name, file.content, file.readOnly),
    false,
  );
}

/** Opens the file in the preview tab; a second call on the previewed file pins it. */
export async function openPreviewFile(path: string): Promise<void> {
  const s = useAppStore.getState();
  const existing = s.tabs.find((tab) => tab.path === path);
  if (existing && existing.id !== s.previewTabId) {
    s.setActiveTab(existing.id);
    return;
  }
  if (existing) {
    // A failed read shown before belongs to that read, not to this file.
    s.setError(null);
    s.setOpenFailure(null);
    s.pinTab(existing.id);
    return;
  }
  await readInto(
    path,
    (file) => {
      const store = useAppStore.getState();
      if (useSettingsStore.getState().tabsEnabled) {
        store.openPreviewTab(path, file.name, file.content, file.readOnly);
      } else {
        store.openTab(path, file.name, file.content, file.readOnly);
      }
    },
    true,
  );
}

export function pinTab(id: string): void {
  useAppStore.getState().pinTab(id);
}

export function setActiveTab(id: string | null): void {
  useAppStore.getState().setActiveTab(id);
}

type StoppableEvent = Pick<ReactMouseEvent, "stopPropagation"> | Pick<Event, "stopPropagation">;

/** Closes one tab; asks first when it is modified and the setting says so. */
export async function closeTab(id: string, event?: StoppableEvent): Promise<void> {
  event?.stopPropagation();
  const tab = useAppStore.getState().tabs.find((t) => t.id === id);
  if (tab && isModified(tab) && useSettingsStore.getState().confirmCloseUnsaved) {
    const close = await saidYes(() =>
      confirm(t("tabs.unsavedChangesMessage"), {
        title: t("tabs.unsavedChangesTitle"),
        kind: "warning",
      }),
    );
    if (!close) return;
  }
  useAppStore.getState().closeTab(id);
}

export async function closeAllTabs(): Promise<void> {
  if (await confirmDiscardUnsaved(getUnsavedTabs(useAppStore.getState().tabs))) {
    useAppStore.getState().closeAllTabs();
  }
}

export async function closeOtherTabs(id: string): Promise<void> {
  const tabs = useAppStore.getState().tabs;
  if (!tabs.some((t) => t.id === id)) return;
  if (await confirmDiscardUnsaved(getUnsavedTabs(tabs.filter((t) => t.id !== id)))) {
    useAppStore.getState().closeOtherTabs(id);
  }
}

export async function closeTabsToLeft(id: string): Promise<void> {
  const tabs = useAppStore.getState().tabs;
  const index = tabs.findIndex((t) => t.id === id);
  if (index <= 0) return;
  if (await confirmDiscardUnsaved(getUnsavedTabs(tabs.slice(0, index)))) {
    useAppStore.getState().closeTabsToLeft(id);
  }
}

export async function closeTabsToRight(id: string): Promise<void> {
  const tabs = useAppStore.getState().tabs;
  const index = tabs.findIndex((t) => t.id === id);
  if (index < 0 || index === tabs.length - 1) return;
  if (await confirmDiscardUnsaved(getUnsavedTabs(tabs.slice(index + 1)))) {
    useAppStore.getState().closeTabsToRight(id);
  }
}

/** Back to the home screen: asks about unsaved edits, stores the session, leaves the folder. */
export async function handleGoToMenu(): Promise<void> {
  if (!(await confirmDiscardUnsaved(getUnsavedTabs(useAppStore.getState().tabs)))) return;
  try {
    saveCurrentSession();
  } catch (error) {
    // A full storage must not keep the user in the folder.
    console.error("Failed to save the session:", error);
  }
  useAppStore.getState().goToMenu();
}

/**
 * True when the file is no longer in its folder, or the folder itself is gone; a file that is
 * there but cannot be read is not deleted.
 */
async function isDeleted(path: string): Promise<boolean> {
  const name = baseName(path);
  try {
    const entries = await readDir(parentPath(path) || separatorOf(path));
    return !entries.some((entry) => entry.name === name);
  } catch {
    return true;
  }
}

/** True when the file still holds what the tab last read or saved, or the user lets it go. */
async function mayOverwrite(tab: TabRecord): Promise<boolean> {
  let onDisk: string | null = null;
  try {
    onDisk = await readFileForName(tab.path, tab.name);
  } catch {
    // Gone or unreadable: it no longer matches either.
  }
  if (onDisk === tab.content) return true;
  const deleted = onDisk === null && (await isDeleted(tab.path));
  return saidYes(() =>
    ask(
      t(deleted ? "tabs.deletedOnDiskMessage" : "tabs.changedOnDiskMessage", { name: tab.name }),
      {
        title: t(deleted ? "tabs.deletedOnDiskTitle" : "tabs.changedOnDiskTitle"),
        kind: "warning",
      },
    ),
  );
}

// Tabs whose overwrite question is open: a second save of one (a key, auto-save) waits for it.
const asking = new Set<string>();

/**
 * Writes the tab's edited text. A file that changed on disk since the tab read or saved it is
 * overwritten only when the user says so. Only the text written is marked saved: what was typed
 * while the write ran stays as the tab's edits.
 */
export async function saveFile(id: string): Promise<void> {
  settleEdits();
  const tab = useAppStore.getState().tabs.find((t) => t.id === id);
  if (!tab || tab.editedContent == null || asking.has(id)) return;
  const text = tab.editedContent;
  asking.add(id);
  let overwrite: boolean;
  try {
    overwrite = await mayOverwrite(tab);
  } finally {
    asking.delete(id);
  }
  if (!overwrite) return;
  try {
    await invokeCommand("write_file_content", { path: tab.path, content: text });
  } catch (error) {
    useAppStore.getState().setError(failureText(error, SAVE_FAILED), id);
    return;
  }
  const store = useAppStore.getState();
  store.markTabSaved(id, text);
  if (store.errorTabId === id) store.setError(null);
  trackUsage("file_saved");
}
