// One open tab, and the rules about tabs that more than one action needs.

export type SpecialTabType = "search" | "settings" | "chat" | "diff";

export interface TabRecord {
  /** The file's path; a fixed id for the search, settings and chat tabs; "diff:..." for compares. */
  id: string;
  /** The file's path; empty for the search, settings and chat tabs; the id for compare tabs. */
  path: string;
  name: string;
  /** The file's text or data URL; empty for special tabs; the compare record for compare tabs. */
  content: string;
  /** Present only while the tab holds unsaved edits. */
  editedContent?: string;
  isPreview?: true;
  readOnly?: true;
  type?: SpecialTabType;
}

export const SEARCH_TAB_ID = "__search__";
export const SETTINGS_TAB_ID = "__settings__";
export const CHAT_TAB_ID = "__chat__";

export const MAX_RECENTLY_CLOSED = 20;

/** The catalogue keys of the search, settings and chat tabs' titles, which follow the language. */
export const SPECIAL_TAB_TITLE_KEYS = {
  search: "search.tabName",
  settings: "settings.title",
  chat: "chat.tabName",
} as const;

/** The key of a tab's title in the current language, or null when its own name is the title. */
export function tabTitleKey(tab: TabRecord): string | null {
  if (tab.type === "search" || tab.type === "settings" || tab.type === "chat")
    return SPECIAL_TAB_TITLE_KEYS[tab.type];
  return null;
}

export function isFileTab(tab: TabRecord): boolean {
  return tab.type === undefined;
}

/** Closed tabs worth reopening: not search, settings or chat, and not the preview tab. */
export function isRecordable(tab: TabRecord, previewTabId: string | null): boolean {
  if (tab.type === "search" || tab.type === "settings" || tab.type === "chat") return false;
  return !tab.isPreview && tab.id !== previewTabId;
}

export function withoutEdits(tab: TabRecord): TabRecord {
  if (tab.editedContent === undefined) return tab;
  const { editedContent: _dropped, ...rest } = tab;
  return rest;
}

export function pinned(tab: TabRecord): TabRecord {
  if (!tab.isPreview) return tab;
  const { isPreview: _dropped, ...rest } = tab;
  return rest;
}

/** Puts closed tabs, in strip order, at the head of the list and cuts it to its limit. */
export function recordClosed(
  closed: TabRecord[],
  previewTabId: string | null,
  recentlyClosed: TabRecord[],
): TabRecord[] {
  const recorded = closed.filter((t) => isRecordable(t, previewTabId));
  if (recorded.length === 0) return recentlyClosed;
  return [...recorded, ...recentlyClosed].slice(0, MAX_RECENTLY_CLOSED);
}

/** Edits that differ from the content only by trailing white space count as none. */
export function editsAreEmpty(tab: TabRecord): boolean {
  const edited = tab.editedContent;
  return (
    edited === undefined || edited === tab.content || edited.trimEnd() === tab.content.trimEnd()
  );
}
