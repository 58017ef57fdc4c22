// The workspace's window-wide keys. Each row compares the key value exactly (so Caps Lock changes
// what matches) and the Ctrl and Shift states; Alt and the system key are not looked at. Where the
// key value can't name the key, the physical key (`code`) does: WebKitGTK sends Shift+Tab with the
// key "Unidentified", and Shift turns the backslash and comma keys into other characters.
import { useEffect } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { commitFocusedField } from "@/viewers/shared/CommitField";
import { closeTab, saveFile } from "./fileTabActions";
import { canEditTab } from "./tabDisplay";

export interface ShortcutKey {
  key: string;
  code: string;
  ctrlKey: boolean;
  shiftKey: boolean;
}

/** What a row did: nothing matched, or it ran, with or without suppressing the key's default. */
export type ShortcutOutcome = "none" | "handled" | "handled-keep-default";

interface Row {
  key: string;
  /** The physical key that carries `key` on a US layout. */
  code: string;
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
    code: "KeyS",
    ctrl: true,
    shift: false,
    run: () =>
      done(() => {
        const id = editing();
        if (id === null) return;
        // A value still being typed into a viewer's field is part of what is saved.
        commitFocusedField();
        void saveFile(id);
      }),
  },
  {
    key: "e",
    code: "KeyE",
    ctrl: true,
    shift: false,
    run: () =>
      done(() => {
        const s = app();
        if (s.editingTabId !== null) s.exitEditMode();
        else {
          // The same rule as the edit button: a tab without an editor is never marked as edited.
          const active = s.tabs.find((tab) => tab.id === s.activeTabId) ?? null;
          if (active !== null && canEditTab(active)) s.setEditingTab(active.id);
        }
      }),
  },
  { key: "F", code: "KeyF", ctrl: true, shift: true, run: () => done(() => app().openSearchTab()) },
  {
    key: "Escape",
    code: "Escape",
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
    code: "KeyW",
    ctrl: true,
    shift: false,
    run: () => {
      if (editing() !== null) return "none";
      const id = app().activeTabId;
      if (id !== null) void closeTab(id);
      return "handled";
    },
  },
  { key: "Tab", code: "Tab", ctrl: true, shift: false, run: () => done(() => cycleTabs(1)) },
  { key: "Tab", code: "Tab", ctrl: true, shift: true, run: () => done(() => cycleTabs(-1)) },
  {
    key: "T",
    code: "KeyT",
    ctrl: true,
    shift: true,
    run: () => done(() => app().reopenLastClosed()),
  },
  {
    key: "b",
    code: "KeyB",
    ctrl: true,
    shift: false,
    run: () => {
      if (editing() !== null) return "none";
      app().toggleSidebar();
      return "handled";
    },
  },
  {
    key: "\\",
    code: "Backslash",
    ctrl: true,
    shift: "any",
    run: () => done(() => app().toggleSidebar()),
  },
  {
    key: "E",
    code: "KeyE",
    ctrl: true,
    shift: true,
    run: () =>
      done(() => {
        const settings = useSettingsStore.getState();
        settings.setTocVisible(!settings.tocVisible);
      }),
  },
  {
    key: ",",
    code: "Comma",
    ctrl: true,
    shift: "any",
    run: () => done(() => app().openSettingsTab()),
  },
];

function keyMatches(row: Row, event: ShortcutKey): boolean {
  if (event.key === row.key) return true;
  if (event.key === "Unidentified") return event.code === row.code;
  // Where Shift is ignored, the shifted character ("|", "<") stands in the key value.
  return row.shift === "any" && event.shiftKey && event.code === row.code;
}

/** Runs the row the key matches, if any. */
export function runShortcut(event: ShortcutKey): ShortcutOutcome {
  for (const row of ROWS) {
    if (!keyMatches(row, event)) continue;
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
