// The row above the editor: Markdown formatting, the viewer's controls, the view switch, save
// and close. It keeps no state of its own.
import { Fragment, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { EditorViewMode } from "@/shell/stores/settingsSchema";
import type { EditorRef } from "./editorHandle";
import { FORMAT_GROUPS, applyFormat } from "./formatButtons";
import { CloseIcon, SaveIcon } from "./toolbarIcons";

export interface EditorToolbarProps {
  editorRef: EditorRef;
  viewMode: EditorViewMode;
  onViewModeChange: (mode: EditorViewMode) => void;
  onSave: () => void;
  onExitEdit: () => void;
  isModified: boolean;
  showViewModeToggle?: boolean;
  isMarkdown?: boolean;
  extraControls?: ReactNode;
  rightControls?: ReactNode;
}

const VIEW_MODES: { mode: EditorViewMode; labelKey: string; titleKey: string }[] = [
  { mode: "raw", labelKey: "editor.raw", titleKey: "editor.rawMarkdown" },
  { mode: "split", labelKey: "editor.split", titleKey: "editor.splitView" },
  { mode: "preview", labelKey: "editor.previewLabel", titleKey: "editor.preview" },
];

function Rule() {
  return (
    <div className="editor-toolbar-rule mx-[4px] my-0 h-[20px] w-[1px] shrink-0" aria-hidden="true">
      <div className="h-full w-[1px] bg-[var(--theme-border-primary)]" />
    </div>
  );
}

export function EditorToolbar({
  editorRef,
  viewMode,
  onViewModeChange,
  onSave,
  onExitEdit,
  isModified,
  showViewModeToggle = true,
  isMarkdown = true,
  extraControls,
  rightControls,
}: EditorToolbarProps) {
  const { t } = useTranslation();
  const canFormat = viewMode === "raw" || viewMode === "split";
  const hasRight = rightControls !== undefined && rightControls !== null && rightControls !== false;

  return (
    <div className="editor-toolbar h-[45px] shrink-0">
      {/* The formatting gives way when the row is narrow: it scrolls on its own, so the view
          switch, save and close always stay in sight. */}
      <div className="editor-toolbar-format flex min-w-0 flex-1 items-center gap-[2px] overflow-x-auto overflow-y-hidden">
        {isMarkdown &&
          FORMAT_GROUPS.map((group, index) => (
            <Fragment key={group[0].id}>
              {index > 0 && <Rule />}
              {group.map((button) => (
                <button
                  key={button.id}
                  type="button"
                  className={`editor-toolbar-btn shrink-0 text-[12px] font-semibold ${canFormat ? "" : "opacity-40"}`}
                  data-format={button.id}
                  title={t(button.titleKey)}
                  aria-label={t(button.titleKey)}
                  disabled={!canFormat}
                  // Keeps the editor's selection: the button must not take the focus.
                  onMouseDown={(e) => e.preventDefault()}
                  onClick={() => applyFormat(editorRef, button.transform)}
                >
                  {button.content}
                </button>
              ))}
            </Fragment>
          ))}
        {extraControls}
      </div>
      <div className="w-[8px] shrink-0" />
      {hasRight && (
        <>
          <div className="editor-toolbar-viewer flex min-w-0 items-center overflow-x-auto overflow-y-hidden">
            {rightControls}
          </div>
          <Rule />
        </>
      )}
      {showViewModeToggle && (
        <div className="editor-view-switch flex shrink-0 items-center gap-0.5" role="group">
          {VIEW_MODES.map((m) => (
            <button
              key={m.mode}
              type="button"
              className={`editor-toolbar-btn text-[12px] ${viewMode === m.mode ? "active" : ""}`}
              data-view-mode={m.mode}
              aria-pressed={viewMode === m.mode}
              title={t(m.titleKey)}
              onClick={() => onViewModeChange(m.mode)}
            >
              {t(m.labelKey)}
            </button>
          ))}
        </div>
      )}
      <button
        type="button"
        className={`editor-toolbar-btn editor-save-btn ml-[6px] shrink-0 gap-[4px] text-[12px] ${
          isModified ? "text-[var(--theme-accent-text)]" : "opacity-50"
        }`}
        title={t("editor.save")}
        disabled={!isModified}
        // Typing goes on in the text after a save, as after the formatting buttons.
        onMouseDown={(e) => e.preventDefault()}
        onClick={() => {
          onSave();
          editorRef.current?.focus();
        }}
      >
        <SaveIcon />
        {t("common.save")}
      </button>
      <button
        type="button"
        className="editor-toolbar-btn editor-exit-btn shrink-0"
        title={t("editor.exitEditMode")}
        aria-label={t("editor.exitEditMode")}
        onClick={onExitEdit}
      >
        <CloseIcon />
      </button>
    </div>
  );
}
