// The panel's usage events: a view of each tab shown, and the first edit of each tab.
import { useEffect, useRef } from "react";
import type { ViewType } from "@/viewers/formats/fileTypeRegistry";
import type { TabRecord } from "@/shell/stores/appStore";
import { trackUsage } from "@/shell/trackUsage";

export function useUsageEvents(tab: TabRecord | null, viewType: ViewType): void {
  const id = tab?.id ?? null;
  const latest = useRef({ tab, viewType });
  latest.current = { tab, viewType };

  useEffect(() => {
    const { tab: shown, viewType: type } = latest.current;
    if (!shown) return;
    if (shown.type) trackUsage("screen_view", { name: shown.type });
    else trackUsage("file_viewed", { file_type: type });
  }, [id]);

  const lastEdited = useRef<string | null>(null);
  const hasEdits = tab?.editedContent !== undefined && tab.editedContent !== "";
  useEffect(() => {
    const { tab: shown, viewType: type } = latest.current;
    if (!shown || !hasEdits || lastEdited.current === shown.id) return;
    lastEdited.current = shown.id;
    trackUsage("file_edited", { file_type: type });
  }, [id, hasEdits]);
}
