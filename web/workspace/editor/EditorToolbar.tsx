// The row above the editor: Markdown formatting, the viewer's controls, the view switch, save
// and close. It keeps no state of its own.
import { Fragment, type CSSProperties, type ReactNode } from "react";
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

const rowStyle: CSSProperties = { height: 45, flexShrink: 0, overflowX: "auto" };

function Rule() {
  return (
    <div
      className="editor-toolbar-rule"
      style={{ width: 1, height: 20, margin: "0 4px", flexShrink: 0 }}
      aria-hidden="true"
    >
      <div style={{ width: 1, height: "100%", background: "var(--theme-border-primary)" }} />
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
    <div className="editor-toolbar" style={rowStyle}>
      {isMarkdown &&
        FORMAT_GROUPS.map((group, index) => (
          <Fragment key={group[0].id}>
            {index > 0 && <Rule />}
            {group.map((button) => (
              <button
                key={button.id}
                type="button"
                className="editor-toolbar-btn"
                data-format={button.id}
                title={t(button.titleKey)}
                aria-label={t(button.titleKey)}
                disabled={!canFormat}
                style={{ opacity: canFormat ? 1 : 0.4, fontWeight: 600, fontSize: 12 }}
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
      <div style={{ flex: 1, minWidth: 8 }} />
      {hasRight && (
        <>
          {rightControls}
          <Rule />
        </>
      )}
      {showViewModeToggle && (
        <div className="editor-view-switch flex shrink-0 items-center gap-0.5" role="group">
          {VIEW_MODES.map((m) => (
            <button
              key={m.mode}
              type="button"
              className={`editor-toolbar-btn${viewMode === m.mode ? " active" : ""}`}
              data-view-mode={m.mode}
              aria-pressed={viewMode === m.mode}
              title={t(m.titleKey)}
              style={{ fontSize: 12 }}
              onClick={() => onViewModeChange(m.mode)}
            >
              {t(m.labelKey)}
            </button>
          ))}
        </div>
      )}
      <button
        type="button"
        className="editor-toolbar-btn editor-save-btn"
        title={t("editor.save")}
        disabled={!isModified}
        style={{
          marginLeft: 6,
          gap: 4,
          fontSize: 12,
          flexShrink: 0,
          opacity: isModified ? 1 : 0.5,
          color: isModified ? "var(--theme-accent-primary)" : undefined,
        }}
        onClick={onSave}
      >
        <SaveIcon />
        {t("common.save")}
      </button>
      <button
        type="button"
        className="editor-toolbar-btn editor-exit-btn"
        title={t("editor.exitEditMode")}
        aria-label={t("editor.exitEditMode")}
        style={{ flexShrink: 0 }}
        onClick={onExitEdit}
      >
        <CloseIcon />
      </button>
    </div>
  );
}
