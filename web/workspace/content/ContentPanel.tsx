// The document area: the active tab's viewer or editor, with its header, menu and print area.
import {
  Suspense,
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  type MouseEvent,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { getLanguage } from "@/shell/fileTypeRegistry";
import { shownError, useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { EpubChapterToc, type EpubTocItem } from "@/viewers/toc/EpubChapterToc";
import { DocumentToc } from "@/viewers/toc/DocumentToc";
import { TocResizeHandle } from "@/viewers/toc/TocResizeHandle";
import { ViewerErrorBoundary } from "@/viewers/shared/ViewerErrorBoundary";
import { WarningIcon } from "@/viewers/shared/icons";
import { useCompareEntry, VIEWER_COMPARE_LOG } from "@/workspace/diff/compareEntry";
import type { EditorHandle } from "@/workspace/editor/editorHandle";
import { EditorToolbar } from "@/workspace/editor/EditorToolbar";
import { SearchPanel } from "@/workspace/search/SearchPanel";
import { ContextMenu } from "@/workspace/shared/ContextMenu";
import { DocumentIcon, Spinner } from "@/shell/ui/icons";
import { extensionOf } from "@/workspace/shared/paths";
import { TabBar } from "@/workspace/tabs/TabBar";
import { openFile, saveFile } from "@/workspace/tabs/fileTabActions";
import { isModified } from "@/workspace/tabs/unsavedTabs";
import { useFileTabs } from "@/workspace/tabs/useFileTabs";
import { EpubBar } from "./EpubBar";
import { lazyViewerLoaders } from "./lazyViewerLoaders";
import { LoadingPlaceholder, useDelayedFlag } from "./LoadingPlaceholder";
import { SplitHandle } from "./SplitHandle";
import { useUsageEvents } from "./useUsageEvents";
import type { EpubChapterState, EpubViewerHandle } from "@/viewers/viewerContracts";
import { DocumentViewer, PreviewViewer } from "./viewerForType";
import { hasPreviewMode, VIEWERS } from "./viewerRegistry";
import { buildViewerMenuItems, isPrintable } from "./viewerMenu";
import { emptyViewTypeMemory, resolveViewType } from "./viewType";
import "./print.css";

const centred = "flex h-full flex-1 flex-col items-center justify-center gap-3 text-center";

function Centred({ children, className = "" }: { children: ReactNode; className?: string }) {
  return <div className={`${centred} ${className}`}>{children}</div>;
}

/** The tab bar, or the plain name row when tabs are turned off. */
function Header({ tab, tabsEnabled }: { tab: TabRecord; tabsEnabled: boolean }) {
  if (tabsEnabled) return <TabBar />;
  return (
    <div
      className="content-header flex h-[45px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm text-[var(--theme-text-primary)]"
      title={tab.path}
    >
      <DocumentIcon size={14} style={{ color: "var(--theme-text-muted)" }} />
      <span className="truncate">{tab.name}</span>
    </div>
  );
}

/** The loading spinner, shown only once loading has lasted a second. */
function LoadingState() {
  const late = useDelayedFlag(true);
  return (
    <Centred className="text-[var(--theme-text-muted)]">
      {late && <Spinner size={28} className="content-loading" />}
    </Centred>
  );
}

interface EpubState {
  title: string;
  toc: EpubTocItem[];
  chapter: EpubChapterState;
}
const emptyEpub: EpubState = {
  title: "",
  toc: [],
  chapter: { currentChapter: "", atStart: true, atEnd: false },
};

export function ContentPanel() {
  const { t } = useTranslation();
  const app = useAppStore(
    useShallow((s) => ({
      isLoading: s.isLoading,
      error: shownError(s),
      editingTabId: s.editingTabId,
      editorViewMode: s.editorViewMode,
      exitEditMode: s.exitEditMode,
      setEditorViewMode: s.setEditorViewMode,
      updateTabEditedContent: s.updateTabEditedContent,
    })),
  );
  const settings = useSettingsStore(
    useShallow((s) => ({
      tocVisible: s.tocVisible,
      tocWidth: s.tocWidth,
      setTocWidth: s.setTocWidth,
      tabsEnabled: s.tabsEnabled,
      tocPosition: s.tocPosition,
      allowScriptsByDefault: s.allowScriptsByDefault,
    })),
  );
  const { activeTab } = useFileTabs();

  // The HTML preview's permission while editing starts from the setting once, at creation.
  const [allowScripts, setAllowScripts] = useState(
    () => useSettingsStore.getState().allowScriptsByDefault,
  );
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const [splitRatio, setSplitRatio] = useState(0.5);
  const [splitDragging, setSplitDragging] = useState(false);
  const [epub, setEpub] = useState<EpubState>(emptyEpub);
  const compare = useCompareEntry(VIEWER_COMPARE_LOG);
  const memory = useRef(emptyViewTypeMemory());
  const editorRef = useRef<EditorHandle | null>(null);
  const epubRef = useRef<EpubViewerHandle | null>(null);
  const bodyRef = useRef<HTMLDivElement | null>(null);

  const tabId = activeTab?.id ?? null;
  const isEditing = activeTab !== null && activeTab.id === app.editingTabId;
  // Outside edit mode a modified tab shows its saved text.
  const shown = activeTab
    ? isEditing
      ? (activeTab.editedContent ?? activeTab.content)
      : activeTab.content
    : "";
  const tabName = activeTab?.name ?? null;
  const viewType = useMemo(
    () =>
      resolveViewType(
        tabId !== null && tabName !== null ? { id: tabId, name: tabName } : null,
        shown,
        memory.current,
      ),
    [tabId, tabName, shown],
  );
  const language = useMemo(
    () => (tabName === null ? "plaintext" : getLanguage(tabName, extensionOf(tabName))),
    [tabName],
  );

  // One fragment from the preview pane's viewer, for this tab and view mode only.
  const fragmentKey = `${tabId}\u0000${app.editorViewMode}`;
  const [fragment, setFragment] = useState<{ key: string; node: ReactNode | null } | null>(null);
  const onToolbarControls = useCallback(
    (node: ReactNode | null) => setFragment({ key: fragmentKey, node }),
    [fragmentKey],
  );
  const toolbarFragment = fragment?.key === fragmentKey ? fragment.node : null;

  useEffect(() => {
    setEpub(emptyEpub);
    setMenu(null);
  }, [tabId]);

  useUsageEvents(activeTab, viewType);

  const updateEdited = app.updateTabEditedContent;
  const onEdit = useCallback(
    (text: string) => {
      if (tabId !== null) updateEdited(tabId, text);
    },
    [tabId, updateEdited],
  );
  const epubHooks = useMemo(
    () => ({
      ref: epubRef,
      onTocLoad: (toc: EpubTocItem[]) => setEpub((e) => ({ ...e, toc })),
      onBookTitle: (title: string) => setEpub((e) => ({ ...e, title })),
      onChapterChange: (chapter: EpubChapterState) => setEpub((e) => ({ ...e, chapter })),
    }),
    [],
  );

  const tabBar = settings.tabsEnabled ? <TabBar /> : null;

  if (app.isLoading) {
    return (
      <PanelColumn>
        {tabBar}
        <LoadingState />
      </PanelColumn>
    );
  }
  if (app.error !== null) {
    return (
      <PanelColumn>
        {tabBar}
        <Centred className="content-error p-6 text-sm text-[var(--theme-error)]">
          <WarningIcon size={32} />
          <span>{app.error}</span>
        </Centred>
      </PanelColumn>
    );
  }
  if (!activeTab) {
    return (
      <PanelColumn>
        <Centred className="text-[var(--theme-text-muted)]">
          <DocumentIcon size={48} style={{ opacity: 0.5 }} />
          <p className="text-sm">{t("contentPanel.selectFileToView")}</p>
        </Centred>
      </PanelColumn>
    );
  }
  if (activeTab.type === "search" || activeTab.type === "settings" || activeTab.type === "chat") {
    const Special =
      activeTab.type === "settings"
        ? lazyViewerLoaders.SettingsContent
        : activeTab.type === "chat"
          ? lazyViewerLoaders.ChatTab
          : null;
    return (
      <PanelColumn>
        {tabBar}
        <div className="min-h-0 flex-1 overflow-hidden">
          {Special ? (
            <Suspense fallback={null}>
              <Special />
            </Suspense>
          ) : (
            <SearchPanel />
          )}
        </div>
      </PanelColumn>
    );
  }

  const isDiff = activeTab.type === "diff";
  const readOnly = isDiff || !VIEWERS[viewType].edits || activeTab.readOnly === true;
  const editing = isEditing && !readOnly;
  const previewable = hasPreviewMode(viewType);
  const mode = app.editorViewMode;

  const openMenu = (e: MouseEvent) => {
    e.preventDefault();
    setMenu({ x: e.clientX, y: e.clientY });
  };

  const viewer = (
    <Suspense fallback={<LoadingPlaceholder />}>
      <ViewerErrorBoundary fileName={activeTab.name} content={shown}>
        <DocumentViewer
          viewType={viewType}
          isDiff={isDiff}
          content={shown}
          fileName={activeTab.name}
          filePath={activeTab.path}
          allowScriptsByDefault={settings.allowScriptsByDefault}
          onOpenFile={openFile}
          epub={epubHooks}
        />
      </ViewerErrorBoundary>
    </Suspense>
  );

  let body: ReactNode;
  if (viewType === "epub") {
    const side = settings.tocPosition;
    const toc = (
      <EpubChapterToc
        toc={epub.toc}
        currentChapter={epub.chapter.currentChapter}
        onNavigate={(href) => epubRef.current?.displayChapter(href)}
      />
    );
    const handle = settings.tocVisible && (
      <TocResizeHandle side={side} bodyRef={bodyRef} onWidth={settings.setTocWidth} />
    );
    body = (
      <div ref={bodyRef} className="flex min-h-0 flex-1">
        {side === "left" && toc}
        {side === "left" && handle}
        <div className="min-w-0 flex-1 overflow-hidden">{viewer}</div>
        {side === "right" && handle}
        {side === "right" && toc}
      </div>
    );
  } else if (readOnly) {
    body = (
      <div className="flex min-h-0 flex-1 flex-col overflow-hidden" onContextMenu={openMenu}>
        {isPrintable(activeTab, viewType) ? <PrintArea>{viewer}</PrintArea> : viewer}
      </div>
    );
  } else if (editing) {
    const showEditor = !(previewable && mode === "preview");
    const split = previewable && mode === "split";
    const showPreview = previewable && (mode === "split" || mode === "preview");
    const Editor = lazyViewerLoaders.MonacoEditor;
    body = (
      <div ref={bodyRef} className="edit-body flex min-h-0 flex-1">
        {showEditor && (
          <div
            className="editor-pane flex min-h-0 min-w-0 flex-col"
            style={{ width: split ? `${splitRatio * 100}%` : "100%" }}
          >
            <Suspense fallback={<LoadingPlaceholder />}>
              <Editor
                content={shown}
                onChange={onEdit}
                editorRef={editorRef}
                language={language}
                formatKeys={viewType === "markdown"}
              />
            </Suspense>
          </div>
        )}
        {split && (
          <SplitHandle
            containerRef={bodyRef}
            dragging={splitDragging}
            onDragging={setSplitDragging}
            onRatio={setSplitRatio}
          />
        )}
        {showPreview && (
          <div
            key={mode}
            className="preview-pane min-h-0 min-w-0 flex-1 overflow-hidden"
            style={splitDragging ? { pointerEvents: "none" } : undefined}
          >
            <Suspense fallback={<LoadingPlaceholder />}>
              <ViewerErrorBoundary fileName={activeTab.name} content={shown}>
                <PreviewViewer
                  viewType={viewType}
                  content={shown}
                  fileName={activeTab.name}
                  filePath={activeTab.path}
                  allowScripts={allowScripts}
                  onChange={onEdit}
                  onToolbarControls={onToolbarControls}
                  onOpenFile={openFile}
                />
              </ViewerErrorBoundary>
            </Suspense>
          </div>
        )}
      </div>
    );
  } else {
    const markdown = viewType === "markdown";
    const side = settings.tocPosition;
    const toc = markdown && <DocumentToc content={shown} width={settings.tocWidth} />;
    const handle = markdown && settings.tocVisible && (
      <TocResizeHandle side={side} bodyRef={bodyRef} onWidth={settings.setTocWidth} />
    );
    body = (
      <div ref={bodyRef} className="flex min-h-0 flex-1" onContextMenu={openMenu}>
        {side === "left" && toc}
        {side === "left" && handle}
        <PrintArea>{viewer}</PrintArea>
        {side === "right" && handle}
        {side === "right" && toc}
      </div>
    );
  }

  return (
    <PanelColumn>
      <Header tab={activeTab} tabsEnabled={settings.tabsEnabled} />
      {viewType === "epub" && (
        <EpubBar
          title={epub.title || activeTab.name}
          chapter={epub.chapter}
          onPrev={() => epubRef.current?.prev()}
          onNext={() => epubRef.current?.next()}
        />
      )}
      {editing && (
        <EditorToolbar
          editorRef={editorRef}
          viewMode={mode}
          onViewModeChange={app.setEditorViewMode}
          onSave={() => void saveFile(activeTab.id)}
          onExitEdit={app.exitEditMode}
          isModified={isModified(activeTab)}
          showViewModeToggle={previewable}
          isMarkdown={viewType === "markdown"}
          extraControls={
            viewType === "html" ? (
              <label className="flex shrink-0 cursor-pointer items-center gap-1 px-2 text-xs text-[var(--theme-text-secondary)]">
                <input
                  type="checkbox"
                  checked={allowScripts}
                  onChange={(e) => setAllowScripts(e.target.checked)}
                />
                {t("viewers.html.allowScripts")}
              </label>
            ) : undefined
          }
          rightControls={viewType === "html" ? undefined : toolbarFragment}
        />
      )}
      {body}
      {menu && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          items={buildViewerMenuItems({
            tab: activeTab,
            viewType,
            isEditing,
            readOnly,
            compare,
            saveFile,
          })}
          onClose={() => setMenu(null)}
        />
      )}
    </PanelColumn>
  );
}

function PanelColumn({ children }: { children: ReactNode }) {
  return (
    <div className="content-panel flex h-full min-h-0 min-w-0 flex-1 flex-col bg-[var(--theme-bg-primary)]">
      {children}
    </div>
  );
}

function PrintArea({ children }: { children: ReactNode }) {
  return (
    <div id="tavin-print-content" className="min-h-0 min-w-0 flex-1 overflow-hidden">
      {children}
    </div>
  );
}
