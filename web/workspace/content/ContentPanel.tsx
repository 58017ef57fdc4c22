// The document area: the active tab's viewer or editor under its header. The parts of each mode
// live beside it; the panel keeps only what outlives a tab: the view-type memories, the viewer
// menu's compare source and edit mode's split and script permission.
import { useMemo, useRef } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { shownError, useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { useCompareEntry, VIEWER_COMPARE_LOG } from "@/workspace/diff/compareEntry";
import { TabBar } from "@/workspace/tabs/TabBar";
import { readOnlyNotice } from "@/workspace/tabs/readTabFile";
import { isSpecialTab } from "@/workspace/tabs/tabDisplay";
import { useFileTabs } from "@/workspace/tabs/useFileTabs";
import { FORMAT_BY_VIEW_TYPE } from "@/viewers/formats/formats";
import { EditMode } from "./EditMode";
import { useEditSession } from "./editSession";
import { PanelColumn, PanelHeader } from "./PanelColumn";
import {
  ErrorState,
  LoadingOverDocument,
  LoadingState,
  NoTabState,
  OpenFailureNotice,
  PanelStrip,
} from "./PanelStates";
import { ReadingMode } from "./ReadingMode";
import { PanelSpecialTab } from "./PanelSpecialTab";
import { useUsageEvents } from "./useUsageEvents";
import { emptyViewTypeMemory, hasLongLine, resolveViewType, viewTypeForLines } from "./viewType";
import "./print.css";

export function ContentPanel() {
  const { t } = useTranslation();
  const app = useAppStore(
    useShallow((s) => ({
      isLoading: s.isLoading,
      error: shownError(s),
      errorTabId: s.errorTabId,
      editingTabId: s.editingTabId,
    })),
  );
  const tabsEnabled = useSettingsStore((s) => s.tabsEnabled);
  const { activeTab } = useFileTabs();
  const session = useEditSession();
  const compare = useCompareEntry(VIEWER_COMPARE_LOG);
  const memory = useRef(emptyViewTypeMemory());

  const tabId = activeTab?.id ?? null;
  const isEditing = activeTab !== null && activeTab.id === app.editingTabId;
  // Outside edit mode a modified tab shows its saved text.
  const shown = activeTab
    ? isEditing
      ? (activeTab.editedContent ?? activeTab.content)
      : activeTab.content
    : "";
  const tabName = activeTab?.name ?? null;
  const ownViewType = useMemo(
    () =>
      resolveViewType(
        tabId !== null && tabName !== null ? { id: tabId, name: tabName } : null,
        shown,
        memory.current,
      ),
    [tabId, tabName, shown],
  );
  // Only a viewer that lays lines out whole needs the text walked for a long line.
  const laysOutLines = FORMAT_BY_VIEW_TYPE[ownViewType].wholeLines;
  const content = activeTab?.content ?? "";
  const longLine = useMemo(() => laysOutLines && hasLongLine(content), [laysOutLines, content]);
  const viewType = viewTypeForLines(ownViewType, longLine);

  useUsageEvents(activeTab, viewType);

  const tabBar = tabsEnabled ? <TabBar /> : null;
  // A failure of the tab being edited (a save, say) shows beside its editor, which keeps the edits
  // in view; any other error takes the document's place.
  const besideEditor = app.error !== null && isEditing && app.errorTabId === tabId;
  // While another file is read the shown document stays, so a failed open leaves it as it was.
  const waiting =
    app.isLoading && !activeTab ? (
      <LoadingState />
    ) : app.error !== null && !besideEditor ? (
      <ErrorState error={app.error} />
    ) : null;
  const over = (
    <>
      <OpenFailureNotice />
      {app.isLoading && activeTab && <LoadingOverDocument />}
    </>
  );
  if (waiting) {
    return (
      <PanelColumn>
        {tabBar}
        {over}
        {waiting}
      </PanelColumn>
    );
  }
  if (!activeTab) {
    return (
      <PanelColumn>
        {over}
        <NoTabState />
      </PanelColumn>
    );
  }
  if (isSpecialTab(activeTab)) {
    return (
      <PanelColumn>
        {tabBar}
        {over}
        <PanelSpecialTab type={activeTab.type} />
      </PanelColumn>
    );
  }

  const readOnly =
    activeTab.type === "diff" ||
    !FORMAT_BY_VIEW_TYPE[viewType].edits ||
    activeTab.readOnly === true;
  const notice = readOnlyNotice(activeTab);
  return (
    <PanelColumn>
      <PanelHeader tab={activeTab} tabsEnabled={tabsEnabled} />
      {over}
      {besideEditor && app.error !== null && <PanelStrip text={app.error} kind="error" />}
      {notice !== null && <PanelStrip text={t(notice)} kind="notice" />}
      {viewType !== ownViewType && (
        <PanelStrip text={t("contentPanel.longLineAsSource")} kind="notice" />
      )}
      {isEditing && !readOnly ? (
        <EditMode tab={activeTab} viewType={viewType} shown={shown} session={session} />
      ) : (
        // A viewer's own state (open rows, scroll, folded tags) belongs to its document.
        <ReadingMode
          key={activeTab.id}
          tab={activeTab}
          viewType={viewType}
          shown={shown}
          isEditing={isEditing}
          readOnly={readOnly}
          compare={compare}
        />
      )}
    </PanelColumn>
  );
}
