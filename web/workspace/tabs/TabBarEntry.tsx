// Binds one tab of the store to a TabItem.
import { memo, type MouseEvent, type Ref } from "react";
import { useAppStore } from "@/shell/stores/appStore";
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
  const tab = useAppStore((s) => s.tabs.find((t) => t.id === tabId));
  const active = useAppStore((s) => s.activeTabId === tabId);
  const preview = useAppStore((s) => s.previewTabId === tabId);
  if (!tab) return null;

  const activate = () => {
    if (preview && active) pinTab(tabId);
    else setActiveTab(tabId);
  };

  return (
    <TabItem
      tab={tab}
      displayName={tabDisplayName(tab.name, hideFileExtensions)}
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
