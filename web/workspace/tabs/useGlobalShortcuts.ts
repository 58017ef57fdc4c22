// The workspace's window-wide keys. Each row compares the key value exactly (so Caps Lock changes
// what matches) and the Ctrl and Shift states; Alt and the system key are not looked at.
import { useEffect } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { closeTab, saveFile } from "./fileTabActions";

export interface ShortcutKey {
  key: string;
  ctrlKey: boolean;
  shiftKey: boolean;
}

/** What a row did: nothing matched, or it ran, with or without suppressing the key's default. */
export type ShortcutOutcome = "none" | "handled" | "handled-keep-default";

interface Row {
  key: string;
  ctrl: boolean;
  /** true or false must match; "any" ignores Shift. */
  shift: boolean | "any";
  run: () => ShortcutOutcome;
}

const app = () => useAppStore.getState();
const editing = () => app().editingTabId;

function cycleTabs(step: 1 | -1): void {
  const { tabs, activeTabId, setActiveTab } = app();
  if (tabs.length <= 1 || activeTabId === null) return;
  const index = tabs.findIndex((t) => t.id === activeTabId);
  const next = (index + step + tabs.length) % tabs.length;
  setActiveTab(tabs[next].id);
}

const done = (action: () => void): ShortcutOutcome => {
  action();
  return "handled";
};

const ROWS: Row[] = [
  {
    key: "s",
    ctrl: true,
    shift: false,
    run: () =>
      done(() => {
        const id = editing();
        if (id !== null) void saveFile(id);
      }),
  },
  {
    key: "e",
    ctrl: true,
    shift: false,
    run: () =>
      done(() => {
        const s = app();
        if (s.editingTabId !== null) s.exitEditMode();
        else if (s.activeTabId !== null) s.setEditingTab(s.activeTabId);
      }),
  },
  { key: "F", ctrl: true, shift: true, run: () => done(() => app().openSearchTab()) },
  {
    key: "Escape",
    ctrl: false,
    shift: "any",
    run: () => {
      if (editing() === null) return "none";
      app().exitEditMode();
      return "handled-keep-default";
    },
  },
  {
    key: "w",
    ctrl: true,
    shift: false,
    run: () => {
      if (editing() !== null) return "none";
      const id = app().activeTabId;
      if (id !== null) void closeTab(id);
      return "handled";
    },
  },
  { key: "Tab", ctrl: true, shift: false, run: () => done(() => cycleTabs(1)) },
  { key: "Tab", ctrl: true, shift: true, run: () => done(() => cycleTabs(-1)) },
  { key: "T", ctrl: true, shift: true, run: () => done(() => app().reopenLastClosed()) },
  {
    key: "b",
    ctrl: true,
    shift: false,
    run: () => {
      if (editing() !== null) return "none";
      app().toggleSidebar();
      return "handled";
    },
  },
  { key: "\\", ctrl: true, shift: "any", run: () => done(() => app().toggleSidebar()) },
  {
    key: "E",
    ctrl: true,
    shift: true,
    run: () =>
      done(() => {
        const settings = useSettingsStore.getState();
        settings.setTocVisible(!settings.tocVisible);
      }),
  },
  { key: ",", ctrl: true, shift: "any", run: () => done(() => app().openSettingsTab()) },
];

/** Runs the row the key matches, if any. */
export function runShortcut(event: ShortcutKey): ShortcutOutcome {
  for (const row of ROWS) {
    if (row.key !== event.key) continue;
    if (row.ctrl && !event.ctrlKey) continue;
    if (row.shift !== "any" && row.shift !== event.shiftKey) continue;
    const outcome = row.run();
    if (outcome !== "none") return outcome;
  }
  return "none";
}

export function handleShortcutEvent(event: KeyboardEvent): void {
  if (runShortcut(event) === "handled") event.preventDefault();
}

/** Installs the shortcuts on the window while the workspace layout is mounted. */
export function useGlobalShortcuts(): void {
  useEffect(() => {
    window.addEventListener("keydown", handleShortcutEvent);
    return () => window.removeEventListener("keydown", handleShortcutEvent);
  }, []);
}
