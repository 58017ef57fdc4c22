// Binds one tab of the store to a TabItem.
import { memo, type MouseEvent, type Ref } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
import { tabTitleKey } from "@/shell/stores/tabRecord";
import { closeTab, pinTab, setActiveTab } from "./fileTabActions";
import { tabDisplayName } from "./tabDisplay";
import { TabItem } from "./TabItem";

export interface TabBarEntryProps {
  tabId: string;
  activeTabRef: Ref<HTMLDivElement>;
  onContextMenu: (event: MouseEvent, tabId: string) => void;
  hideFileExtensions: boolean;
}

export const TabBarEntry = memo(function TabBarEntry({
  tabId,
  activeTabRef,
  onContextMenu,
  hideFileExtensions,
}: TabBarEntryProps) {
  const { t } = useTranslation();
  const tab = useAppStore((s) => s.tabs.find((t) => t.id === tabId));
  const active = useAppStore((s) => s.activeTabId === tabId);
  const preview = useAppStore((s) => s.previewTabId === tabId);
  if (!tab) return null;
  // The search, settings and chat tabs speak the current language, not the one they were opened in.
  const titleKey = tabTitleKey(tab);
  const title = titleKey ? t(titleKey) : tabDisplayName(tab.name, hideFileExtensions);

  const activate = () => {
    if (preview && active) pinTab(tabId);
    else setActiveTab(tabId);
  };

  return (
    <TabItem
      tab={tab}
      displayName={title}
      active={active}
      preview={preview}
      onActivate={activate}
      onClose={(event) => void closeTab(tabId, event)}
      onDoubleClick={() => preview && pinTab(tabId)}
      onContextMenu={(event) => onContextMenu(event, tabId)}
      elementRef={active ? activeTabRef : undefined}
    />
  );
});
