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

/**
 * True at once when nothing is unsaved; otherwise the user's answer. A question that fails
 * counts as a refusal, so nothing is dropped.
 */
export async function confirmDiscardUnsaved(unsaved: readonly TabRecord[]): Promise<boolean> {
  if (unsaved.length === 0) return true;
  try {
    return (
      (await confirm(t("tabs.unsavedChangesBulkMessage", { count: unsaved.length }), {
        title: t("tabs.unsavedChangesBulkTitle"),
        kind: "warning",
      })) === true
    );
  } catch {
    return false;
  }
}
