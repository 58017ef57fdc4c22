// Which tabs hold unsaved edits, and the one question before dropping them.
import { confirm } from "@/framework/dialog";
import { t } from "@/locales/i18n";
import type { TabRecord } from "@/shell/stores/appStore";

/** A tab is modified when its edited text is present and differs from its content. */
export function isModified(tab: TabRecord): boolean {
  return tab.editedContent != null && tab.editedContent !== tab.content;
}

export function getUnsavedTabs(tabs: readonly TabRecord[]): TabRecord[] {
  return tabs.filter(isModified);
}

/** The user's answer to a native question; one that fails counts as a no, so nothing is lost. */
export async function saidYes(question: () => Promise<boolean>): Promise<boolean> {
  try {
    return (await question()) === true;
  } catch {
    return false;
  }
}

/** True at once when nothing is unsaved; otherwise the user's answer. */
export function confirmDiscardUnsaved(unsaved: readonly TabRecord[]): Promise<boolean> {
  if (unsaved.length === 0) return Promise.resolve(true);
  return saidYes(() =>
    confirm(t("tabs.unsavedChangesBulkMessage", { count: unsaved.length }), {
      title: t("tabs.unsavedChangesBulkTitle"),
      kind: "warning",
    }),
  );
}
