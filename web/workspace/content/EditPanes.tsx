// The panes of edit mode: the editor, the split handle and the preview, as the view mode says.
import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import type { ViewType } from "@/viewers/formats/fileTypeRegistry";
import type { TabRecord } from "@/shell/stores/appStore";
import type { EditorViewMode } from "@/shell/stores/settingsSchema";
import { LoadedViewer } from "@/viewers/shared/LoadedViewer";
import { LoadingPlaceholder } from "@/viewers/shared/LoadingPlaceholder";
import { ViewerErrorBoundary } from "@/viewers/shared/ViewerErrorBoundary";
import type { EditorRef } from "@/workspace/editor/editorHandle";
import { holdKeysForEditor } from "@/workspace/editor/heldKeys";
import { openFile } from "@/workspace/tabs/fileTabActions";
import type { EditSession } from "./editSession";
import { useCodeEditorModule } from "./codeEditorLoader";
import { SplitHandle } from "./SplitHandle";
import { PreviewViewer } from "./viewerForType";

export interface EditPanesProps {
  tab: TabRecord;
  viewType: ViewType;
  shown: string;
  /** The view mode; "raw" for types without a preview. */
  mode: EditorViewMode;
  language: string;
  editorRef: EditorRef;
  session: EditSession;
  onEdit: (text: string) => void;
  /** See the editor's `reportAtOnce`. */
  reportAtOnce: () => boolean;
  onToolbarControls: (controls: ReactNode | null) => void;
}

type EditorPaneProps = Pick<
  EditPanesProps,
  "tab" | "viewType" | "shown" | "language" | "editorRef" | "onEdit" | "reportAtOnce"
>;

/**
 * The code editor once its script is there. From the moment the pane appears, keys typed go to
 * the editor once it is; a failed load goes to the error boundary around it, which ends the hold.
 */
function EditorPane(p: EditorPaneProps) {
  const editor = useCodeEditorModule();
  useLayoutEffect(() => holdKeysForEditor(), [p.tab.id]);
  if (!editor) return <LoadingPlaceholder />;
  return (
    <editor.MonacoEditor
      content={p.shown}
      onChange={p.onEdit}
      reportAtOnce={p.reportAtOnce}
      editorRef={p.editorRef}
      language={p.language}
      formatKeys={p.viewType === "markdown"}
    />
  );
}

export function EditPanes(p: EditPanesProps) {
  const [dragging, setDragging] = useState(false);
  const bodyRef = useRef<HTMLDivElement | null>(null);
  const split = p.mode === "split";
  const withEditor = p.mode !== "preview";
  return (
    <div ref={bodyRef} className="edit-body flex min-h-0 flex-1">
      {withEditor && (
        <div
          className="editor-pane flex min-h-0 min-w-0 flex-col"
          style={{ width: split ? `${p.session.splitRatio * 100}%` : "100%" }}
        >
          <ViewerErrorBoundary fileName={p.tab.name}>
            <EditorPane {...p} />
          </ViewerErrorBoundary>
        </div>
      )}
      {split && (
        <SplitHandle
          containerRef={bodyRef}
          dragging={dragging}
          onDragging={setDragging}
          onRatio={p.session.setSplitRatio}
        />
      )}
      {p.mode !== "raw" && (
        <div
          key={p.mode}
          className={`preview-pane min-h-0 min-w-0 flex-1 overflow-hidden${dragging ? " pointer-events-none" : ""}`}
        >
          <LoadedViewer fileName={p.tab.name} content={p.shown}>
            <PreviewViewer
              viewType={p.viewType}
              content={p.shown}
              fileName={p.tab.name}
              filePath={p.tab.path}
              allowScripts={p.session.allowScripts}
              onChange={p.onEdit}
              onToolbarControls={p.onToolbarControls}
              onOpenFile={openFile}
            />
          </LoadedViewer>
        </div>
      )}
    </div>
  );
}
