// The code editor of edit mode: the tab's unsaved text in the bundled editor library.
import { Editor, type OnMount } from "@monaco-editor/react";
import type { editor, IDisposable } from "monaco-editor";
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { MONACO_THEME_NAME, resolvableFontList } from "@/shell/theme";
import { holdUnreportedEdits } from "@/shell/stores/editSlice";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { buildEditorOptions } from "./editorOptions";
import { FORMAT_KEYS, applyFormat } from "./formatButtons";
import { typeHeldKeys } from "./heldKeys";
import type { EditorHandle, EditorRef } from "./editorHandle";
import { monaco } from "./monacoBundle";
import { TextBinding, type BoundEditor } from "./textBinding";
import { useAppEditorTheme } from "./useAppEditorTheme";
import { useZebraStripes } from "./useZebraStripes";

export interface MonacoEditorProps {
  content: string;
  onChange: (text: string) => void;
  editorRef: EditorRef;
  language: string;
  /** Ctrl+B and Ctrl+I apply the toolbar's bold and italic, as their hints say (Markdown). */
  formatKeys?: boolean;
  /**
   * True when a change must reach `onChange` at once (say, while the tab is not marked modified);
   * otherwise the text is reported when typing pauses, or when `settleEdits` asks for it.
   * Without it every change is reported at once.
   */
  reportAtOnce?: () => boolean;
}

/** The operations the toolbar uses, in character offsets of the editor's model. */
export function createEditorHandle(
  ed: editor.IStandaloneCodeEditor,
  fileText?: (text: string) => string,
): EditorHandle {
  return {
    fileText,
    getValue: () => ed.getModel()?.getValue() ?? "",
    getSelection: () => {
      const model = ed.getModel();
      const selection = ed.getSelection();
      if (!model || !selection) return { start: 0, end: 0 };
      return {
        start: model.getOffsetAt(selection.getStartPosition()),
        end: model.getOffsetAt(selection.getEndPosition()),
      };
    },
    setValue: (text) => {
      const model = ed.getModel();
      if (!model) return;
      // An edit rather than a replacement of the model, so undo still works.
      ed.executeEdits("tavin", [{ range: model.getFullModelRange(), text }]);
    },
    setSelection: (start, end) => {
      const model = ed.getModel();
      if (!model) return;
      const from = model.getPositionAt(start);
      const to = model.getPositionAt(end);
      ed.setSelection(new monaco.Selection(from.lineNumber, from.column, to.lineNumber, to.column));
      ed.revealPositionInCenterIfOutsideViewport(to);
    },
    focus: () => ed.focus(),
  };
}

/**
 * Makes one editor out of sight and drops it, so that the first real one finds the editor's
 * fonts measured, its highlighter and worker started: done while the page is idle.
 */
export function warmUpEditor(): void {
  const place = document.createElement("div");
  place.style.cssText =
    "position:fixed;left:-10000px;top:0;width:400px;height:200px;visibility:hidden";
  document.body.appendChild(place);
  const ed = monaco.editor.create(place, { value: "# Notes\n", language: "markdown" });
  requestAnimationFrame(() => {
    const model = ed.getModel();
    ed.dispose();
    model?.dispose();
    place.remove();
  });
}

/** Binds the toolbar's keyed transforms to their keys in this editor. */
function bindFormatKeys(ed: editor.IStandaloneCodeEditor, editorRef: EditorRef): IDisposable[] {
  return FORMAT_KEYS.map(({ id, letter, transform }) =>
    ed.addAction({
      id: `tavin.format.${id}`,
      label: id,
      keybindings: [monaco.KeyMod.CtrlCmd | monaco.KeyCode[`Key${letter}`]],
      run: () => applyFormat(editorRef, transform),
    }),
  );
}

export function MonacoEditor({
  content,
  onChange,
  editorRef,
  language,
  formatKeys = false,
  reportAtOnce = always,
}: MonacoEditorProps) {
  const settings = useSettingsStore(
    useShallow((s) => ({
      fontSize: s.fontSize,
      lineHeight: s.lineHeight,
      fontFamilyMono: resolvableFontList(s.fontFamilyMono, s.customizations?.customCss),
      editorMinimap: s.editorMinimap,
      editorWordWrap: s.editorWordWrap,
      editorLineNumbers: s.editorLineNumbers,
      editorRenderLineHighlight: s.editorRenderLineHighlight,
      editorCursorStyle: s.editorCursorStyle,
      editorFontLigatures: s.editorFontLigatures,
      editorFormatOnType: s.editorFormatOnType,
      editorFormatOnPaste: s.editorFormatOnPaste,
      editorRenderWhitespace: s.editorRenderWhitespace,
      editorIndentGuides: s.editorIndentGuides,
      editorBracketPairGuides: s.editorBracketPairGuides,
    })),
  );
  const zebra = useSettingsStore((s) => s.editorZebraStriping);
  const options = useMemo(() => buildEditorOptions(settings, language), [settings, language]);
  const defineTheme = useAppEditorTheme(monaco);
  const handle = useRef<EditorHandle | null>(null);
  const stripes = useZebraStripes(zebra);
  const [mounted, setMounted] = useState<editor.IStandaloneCodeEditor | null>(null);
  const text = useTextBinding(mounted, content, onChange, reportAtOnce);

  const onMount: OnMount = (ed) => {
    text.attach(ed);
    handle.current = createEditorHandle(ed, text.fileText);
    editorRef.current = handle.current;
    stripes.attach(ed);
    setMounted(ed);
    // Edit mode has just started (or come back to this tab): typing goes to the text at once,
    // after what was typed while the editor was on its way. The editor is shown by now, so the
    // focus holds.
    ed.focus();
    typeHeldKeys({
      type: (typed) => ed.trigger("keyboard", "type", { text: typed }),
      run: (command) => ed.trigger("keyboard", command, null),
    });
  };

  useEffect(() => {
    if (!mounted || !formatKeys) return;
    const bindings = bindFormatKeys(mounted, editorRef);
    return () => bindings.forEach((b) => b.dispose());
  }, [mounted, formatKeys, editorRef]);

  useEffect(
    () => () => {
      // A later editor may already have put its own handle there.
      if (editorRef.current === handle.current) editorRef.current = null;
      stripes.detach();
    },
    [editorRef, stripes],
  );

  return (
    <div className="markdown-editor-wrap">
      <Editor
        defaultValue={content}
        language={language}
        theme={MONACO_THEME_NAME}
        options={options}
        loading={<LoadingEditor />}
        beforeMount={defineTheme}
        onMount={onMount}
      />
    </div>
  );
}

const always = () => true;

/** Binds the mounted editor to the tab's text (see `TextBinding`). */
function useTextBinding(
  ed: editor.IStandaloneCodeEditor | null,
  content: string,
  onChange: (text: string) => void,
  atOnce: () => boolean,
) {
  const binding = useRef<TextBinding | null>(null);
  binding.current ??= new TextBinding(content, { onChange, atOnce });
  useLayoutEffect(() => {
    binding.current?.setReport({ onChange, atOnce });
  });

  useEffect(() => {
    if (ed?.getModel()) binding.current?.contentChanged(boundEditor(ed), content);
  }, [ed, content]);

  // While the editor is there, whoever needs the tab's latest text can have it reported; when it
  // goes (another tab, leaving edit mode) what is unreported is reported first, while the model
  // still exists: layout effects end before the editor library disposes of it.
  useLayoutEffect(() => {
    const b = binding.current;
    if (!b) return;
    const release = holdUnreportedEdits(() => b.settle());
    return () => {
      release();
      b.settle();
    };
  }, []);

  const listener = useRef<IDisposable | null>(null);
  useEffect(() => () => listener.current?.dispose(), []);
  return {
    fileText: (value: string) => binding.current?.fileText(value) ?? value,
    attach(next: editor.IStandaloneCodeEditor) {
      listener.current?.dispose();
      const bound = boundEditor(next);
      listener.current = next.onDidChangeModelContent(() => binding.current?.editorChanged(bound));
    },
  };
}

function boundEditor(ed: editor.IStandaloneCodeEditor): BoundEditor {
  return {
    getValue: () => ed.getModel()?.getValue() ?? null,
    replaceAll: (text) => {
      const model = ed.getModel();
      if (!model) return;
      // An edit rather than a new model, so undo still works; it is no change of the user's.
      ed.executeEdits("", [{ range: model.getFullModelRange(), text, forceMoveMarkers: true }]);
      ed.pushUndoStop();
    },
  };
}

function LoadingEditor() {
  const { t } = useTranslation();
  return (
    <div className="flex h-full w-full items-center justify-center text-sm text-[var(--theme-text-muted)]">
      {t("editor.loadingEditor")}
    </div>
  );
}
