// The code editor's options from the settings.
import type { editor } from "monaco-editor";
import type { SettingsData } from "@/shell/stores/settingsSchema";

export type EditorSettings = Pick<
  SettingsData,
  | "fontSize"
  | "lineHeight"
  | "fontFamilyMono"
  | "editorMinimap"
  | "editorWordWrap"
  | "editorLineNumbers"
  | "editorRenderLineHighlight"
  | "editorCursorStyle"
  | "editorFontLigatures"
  | "editorFormatOnType"
  | "editorFormatOnPaste"
  | "editorRenderWhitespace"
  | "editorIndentGuides"
  | "editorBracketPairGuides"
>;

export function buildEditorOptions(s: EditorSettings): editor.IStandaloneEditorConstructionOptions {
  return {
    fontSize: s.fontSize,
    // Below 8 the editor reads it as a multiple of the font size, which is what the setting means.
    lineHeight: s.lineHeight,
    fontFamily: s.fontFamilyMono,
    padding: { top: 16, bottom: 16 },
    minimap: { enabled: s.editorMinimap },
    scrollBeyondLastLine: false,
    wordWrap: s.editorWordWrap ? "on" : "off",
    lineNumbers: s.editorLineNumbers ? "on" : "off",
    folding: true,
    renderLineHighlight: s.editorRenderLineHighlight,
    cursorStyle: s.editorCursorStyle,
    cursorBlinking: "smooth",
    cursorSmoothCaretAnimation: "on",
    smoothScrolling: true,
    bracketPairColorization: { enabled: true },
    fontLigatures: s.editorFontLigatures,
    formatOnType: s.editorFormatOnType,
    formatOnPaste: s.editorFormatOnPaste,
    renderWhitespace: s.editorRenderWhitespace,
    guides: { indentation: s.editorIndentGuides, bracketPairs: s.editorBracketPairGuides },
    automaticLayout: true,
  };
}
