// The hook through which the tree, the search, links, the content panel and the tab bar reach
// the tabs. Its actions are the shared functions of fileTabActions; only the values are per use.
import { useMemo } from "react";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import * as actions from "./fileTabActions";

export interface FileTabs {
  tabs: TabRecord[];
  activeTabId: string | null;
  activeTab: TabRecord | null;
  tabsEnabled: boolean;
  openFile: (path: string) => Promise<void>;
  openPreviewFile: (path: string) => Promise<void>;
  pinTab: (id: string) => void;
  setActiveTab: (id: string | null) => void;
  closeTab: typeof actions.closeTab;
  closeAllTabs: () => Promise<void>;
  closeOtherTabs: (id: string) => Promise<void>;
  closeTabsToLeft: (id: string) => Promise<void>;
  closeTabsToRight: (id: string) => Promise<void>;
  handleGoToMenu: () => Promise<void>;
  saveFile: (id: string) => Promise<void>;
}

export function useFileTabs(): FileTabs {
  const tabs = useAppStore((s) => s.tabs);
  const activeTabId = useAppStore((s) => s.activeTabId);
  const tabsEnabled = useSettingsStore((s) => s.tabsEnabled);
  return useMemo(
    () => ({
      tabs,
      activeTabId,
      activeTab: tabs.find((t) => t.id === activeTabId) ?? null,
      tabsEnabled,
      openFile: actions.openFile,
      openPreviewFile: actions.openPreviewFile,
      pinTab: actions.pinTab,
      setActiveTab: actions.setActiveTab,
      closeTab: actions.closeTab,
      closeAllTabs: actions.closeAllTabs,
      closeOtherTabs: actions.closeOtherTabs,
      closeTabsToLeft: actions.closeTabsToLeft,
      closeTabsToRight: actions.closeTabsToRight,
      handleGoToMenu: actions.handleGoToMenu,
      saveFile: actions.saveFile,
    }),
    [tabs, activeTabId, tabsEnabled],
  );
}
