// The items of a tab's right-click menu.
import { t } from "@/locales/i18n";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import type { ContextMenuItem } from "@/workspace/shared/ContextMenu";
import { copyText, revealInFileManager } from "@/workspace/shared/platform";
import * as tabs from "./fileTabActions";
import { isSpecialTab } from "./tabDisplay";

export function buildTabMenuItems(tab: TabRecord): ContextMenuItem[] {
  const s = useAppStore.getState();
  const index = s.tabs.findIndex((x) => x.id === tab.id);
  const items: ContextMenuItem[] = [];
  if (s.previewTabId === tab.id) {
    items.push({ label: t("tabs.pinTab"), action: () => tabs.pinTab(tab.id) }, "separator");
  }
  items.push(
    { label: t("tabs.close"), action: () => tabs.closeTab(tab.id) },
    {
      label: t("tabs.closeOthers"),
      action: () => tabs.closeOtherTabs(tab.id),
      disabled: s.tabs.length <= 1,
    },
    {
      label: t("tabs.closeToLeft"),
      action: () => tabs.closeTabsToLeft(tab.id),
      disabled: index <= 0,
    },
    {
      label: t("tabs.closeToRight"),
      action: () => tabs.closeTabsToRight(tab.id),
      disabled: index === s.tabs.length - 1,
    },
    { label: t("tabs.closeAll"), action: () => tabs.closeAllTabs() },
    "separator",
    {
      label: t("tabs.reopenLastClosed"),
      action: () => useAppStore.getState().reopenLastClosed(),
      disabled: s.recentlyClosed.length === 0,
    },
  );
  if (!isSpecialTab(tab) && tab.path !== "") {
    items.push(
      "separator",
      { label: t("tabs.copyPath"), action: () => copyText(tab.path) },
      { label: t("tabs.copyName"), action: () => copyText(tab.name) },
      { label: t("tabs.revealInExplorer"), action: () => revealInFileManager(tab.path) },
    );
  }
  return items;
}
