// A compare tab: both texts in the editor library's read-only diff editor, side by side or inline.
import { DiffEditor, type DiffOnMount } from "@monaco-editor/react";
import type { editor } from "monaco-editor";
import { useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { getLanguage } from "@/viewers/formats/fileTypeRegistry";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { MONACO_THEME_NAME, resolvableFontList } from "@/shell/theme";
import { monaco } from "@/workspace/editor/monacoBundle";
import { useAppEditorTheme } from "@/workspace/editor/useAppEditorTheme";
import { DocumentIcon } from "@/shell/ui/icons";
import { extensionOf } from "@/workspace/shared/paths";
import { parseDiffContent } from "./diffContent";

export interface DiffViewerProps {
  content: string;
  fileName?: string;
}

const centred = "flex h-full flex-1 flex-col items-center justify-center gap-3 text-center";

export function DiffViewer({ content }: DiffViewerProps) {
  const { t } = useTranslation();
  const record = useMemo(() => parseDiffContent(content), [content]);
  const [sideBySide, setSideBySide] = useState(true);
  if (!record) {
    return <div className={`${centred} text-[var(--theme-text-muted)]`}>Invalid diff data</div>;
  }
  const pending = record.modifiedPath === null;
  const name = record.modifiedName ?? record.originalName ?? "";
  const language = getLanguage(name, extensionOf(name));

  const switchButton = (value: boolean, label: string) => (
    <button
      type="button"
      aria-pressed={sideBySide === value}
      className={`rounded px-2 py-0.5 text-xs ${
        sideBySide === value
          ? "bg-[var(--theme-accent-primary)] text-[var(--theme-text-on-accent,#fff)]"
          : "text-[var(--theme-text-secondary)]"
      }`}
      onClick={() => setSideBySide(value)}
    >
      {label}
    </button>
  );

  return (
    <div className="diff-viewer flex h-full min-h-0 flex-col">
      <div className="diff-header sticky top-0 z-10 flex h-[45px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-[14px] text-[var(--theme-text-primary)]">
        <span className="font-semibold text-[var(--theme-text-muted)]">DIFF</span>
        <span className="text-[var(--theme-text-muted)]">-</span>
        <span className="truncate">{record.originalName}</span>
        <span className="text-[var(--theme-text-muted)]">↔</span>
        {pending ? (
          <span className="italic text-[var(--theme-text-muted)]">...</span>
        ) : (
          <>
            <span className="truncate">{record.modifiedName}</span>
            <div className="ml-auto flex shrink-0 items-center gap-1" role="group">
              {switchButton(true, t("viewers.diff.sideBySide"))}
              {switchButton(false, t("viewers.diff.inline"))}
            </div>
          </>
        )}
      </div>
      {pending ? (
        <div className={`${centred} p-6 text-[var(--theme-text-secondary)]`}>
          <DocumentIcon size={40} className="text-[var(--theme-text-muted)]" />
          <div className="font-medium text-[var(--theme-text-primary)]">{record.originalName}</div>
          <p className="max-w-md text-sm">{t("viewers.diff.pendingMessage")}</p>
        </div>
      ) : (
        <DiffPane
          original={record.originalContent}
          modified={record.modifiedContent ?? ""}
          language={language}
          sideBySide={sideBySide}
        />
      )}
    </div>
  );
}

function DiffPane({
  original,
  modified,
  language,
  sideBySide,
}: {
  original: string;
  modified: string;
  language: string;
  sideBySide: boolean;
}) {
  const s = useSettingsStore(
    useShallow((st) => ({
      fontSize: st.fontSize,
      lineHeight: st.lineHeight,
      fontFamilyMono: resolvableFontList(st.fontFamilyMono, st.customizations?.customCss),
    })),
  );
  const defineTheme = useAppEditorTheme(monaco);
  const models = useRef<editor.IDiffEditorModel | null>(null);

  // The widget keeps its models on unmount (disposing them first breaks its own clean-up); they
  // are freed here once the widget is gone.
  useEffect(
    () => () => {
      const kept = models.current;
      models.current = null;
      if (kept)
        setTimeout(() => {
          kept.original.dispose();
          kept.modified.dispose();
        }, 0);
    },
    [],
  );

  const onMount: DiffOnMount = (ed) => {
    models.current = ed.getModel();
  };

  const options: editor.IDiffEditorConstructionOptions = {
    readOnly: true,
    renderSideBySide: sideBySide,
    fontSize: s.fontSize,
    // Below 8 the editor reads it as a multiple of the font size, which is what the setting means.
    lineHeight: s.lineHeight,
    fontFamily: s.fontFamilyMono,
    scrollBeyondLastLine: false,
    minimap: { enabled: false },
    folding: true,
    wordWrap: "off",
    automaticLayout: true,
    // A right click anywhere in the compared text opens the viewer menu, as elsewhere in the view.
    contextmenu: false,
  };

  return (
    <div className="diff-editor min-h-0 flex-1">
      <DiffEditor
        original={original}
        modified={modified}
        language={language}
        theme={MONACO_THEME_NAME}
        options={options}
        loading={<div className={`${centred} text-[var(--theme-text-muted)]`}>Loading...</div>}
        keepCurrentOriginalModel
        keepCurrentModifiedModel
        beforeMount={defineTheme}
        onMount={onMount}
      />
    </div>
  );
}
