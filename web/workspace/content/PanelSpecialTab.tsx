// The search, settings and chat tabs; the two on-demand ones have no placeholder of their own.
import { Suspense } from "react";
import type { TabRecord } from "@/shell/stores/appStore";
import { SearchPanel } from "@/workspace/search/SearchPanel";
import { lazyViewerLoaders } from "./lazyViewerLoaders";

export function PanelSpecialTab({ type }: { type: TabRecord["type"] }) {
  const Special =
    type === "settings"
      ? lazyViewerLoaders.SettingsContent
      : type === "chat"
        ? lazyViewerLoaders.ChatTab
        : null;
  return (
    <div className="min-h-0 flex-1 overflow-hidden">
      {Special ? (
        <Suspense fallback={null}>
          <Special />
        </Suspense>
      ) : (
        <SearchPanel />
      )}
    </div>
  );
}
