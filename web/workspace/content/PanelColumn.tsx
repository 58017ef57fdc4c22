// The panel's column and the header row over a document.
import type { ReactNode } from "react";
import type { TabRecord } from "@/shell/stores/appStore";
import { DocumentIcon } from "@/shell/ui/icons";
import { TabBar } from "@/workspace/tabs/TabBar";

export function PanelColumn({ children }: { children: ReactNode }) {
  return (
    <div className="content-panel relative flex h-full min-h-0 min-w-0 flex-1 flex-col bg-[var(--theme-bg-primary)]">
      {children}
    </div>
  );
}

/** The tab bar, or the plain name row when tabs are turned off. */
export function PanelHeader({ tab, tabsEnabled }: { tab: TabRecord; tabsEnabled: boolean }) {
  if (tabsEnabled) return <TabBar />;
  return (
    <div
      className="content-header flex h-[45px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm text-[var(--theme-text-primary)]"
      title={tab.path}
    >
      <DocumentIcon size={14} className="text-[var(--theme-text-muted)]" />
      <span className="truncate">{tab.name}</span>
    </div>
  );
}
