// Edit mode: the editor toolbar over the editor, the preview beside it, or the preview alone.
import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { getLanguage, type ViewType } from "@/viewers/formats/fileTypeRegistry";
import { useAppStore, type TabRecord } from "@/shell/stores/appStore";
import type { EditorHandle } from "@/workspace/editor/editorHandle";
import { EditorToolbar } from "@/workspace/editor/EditorToolbar";
import { extensionOf } from "@/workspace/shared/paths";
import { saveFile } from "@/workspace/tabs/fileTabActions";
import { isModified } from "@/workspace/tabs/unsavedTabs";
import type { EditSession } from "./editSession";
import { EditPanes } from "./EditPanes";
import { hasPreviewMode } from "./viewerRegistry";

export interface EditModeProps {
  tab: TabRecord;
  viewType: ViewType;
  shown: string;
  session: EditSession;
}

export function EditMode({ tab, viewType, shown, session }: EditModeProps) {
  const app = useAppStore(
    useShallow((s) => ({
      mode: s.editorViewMode,
      exitEditMode: s.exitEditMode,
      setEditorViewMode: s.setEditorViewMode,
      updateTabEditedContent: s.updateTabEditedContent,
    })),
  );
  const editorRef = useRef<EditorHandle | null>(null);
  const previewable = hasPreviewMode(viewType);
  const html = viewType === "html";

  // One fragment from the preview pane's viewer, for this tab and view mode only.
  const fragmentKey = `${tab.id}\u0000${app.mode}`;
  const [fragment, setFragment] = useState<{ key: string; node: ReactNode | null } | null>(null);
  const onToolbarControls = useCallback(
    (node: ReactNode | null) => setFragment({ key: fragmentKey, node }),
    [fragmentKey],
  );
  const toolbarFragment = fragment?.key === fragmentKey ? fragment.node : null;

  const tabId = tab.id;
  const updateEdited = app.updateTabEditedContent;
  const onEdit = useCallback((text: string) => updateEdited(tabId, text), [tabId, updateEdited]);
  // The first change marks the tab modified at once; later ones reach the store when typing
  // pauses, so a key in a large file re-renders nothing but the editor.
  const reportAtOnce = useCallback(() => {
    const current = useAppStore.getState().tabs.find((t) => t.id === tabId);
    return current === undefined || !isModified(current);
  }, [tabId]);
  const language = useMemo(() => getLanguage(tab.name, extensionOf(tab.name)), [tab.name]);

  return (
    <>
      <EditorToolbar
        editorRef={editorRef}
        viewMode={app.mode}
        onViewModeChange={app.setEditorViewMode}
        onSave={() => void saveFile(tab.id)}
        onExitEdit={app.exitEditMode}
        isModified={isModified(tab)}
        showViewModeToggle={previewable}
        isMarkdown={viewType === "markdown"}
        extraControls={html ? <AllowScripts session={session} /> : undefined}
        rightControls={html ? undefined : toolbarFragment}
      />
      <EditPanes
        tab={tab}
        viewType={viewType}
        shown={shown}
        mode={previewable ? app.mode : "raw"}
        language={language}
        editorRef={editorRef}
        session={session}
        onEdit={onEdit}
        reportAtOnce={reportAtOnce}
        onToolbarControls={onToolbarControls}
      />
    </>
  );
}

/** The HTML preview's script permission while editing. */
function AllowScripts({ session }: { session: EditSession }) {
  const { t } = useTranslation();
  return (
    <label className="flex shrink-0 cursor-pointer items-center gap-1 px-2 text-xs text-[var(--theme-text-secondary)]">
      <input
        type="checkbox"
        checked={session.allowScripts}
        onChange={(e) => session.setAllowScripts(e.target.checked)}
      />
      {t("viewers.html.allowScripts")}
    </label>
  );
}
