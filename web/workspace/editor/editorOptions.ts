// The code editor's options from the settings and the language.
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

/** The languages whose bundled service offers real completions; everywhere else none are offered. */
const COMPLETING_LANGUAGES: ReadonlySet<string> = new Set(["json"]);

/**
 * Without a language service the editor's only suggestions are words of the document, and a list
 * open under the cursor takes Enter: prose typed line by line would run together. So there the
 * editor suggests nothing of its own and Enter always breaks the line.
 */
export function suggestionOptions(language: string): editor.IStandaloneEditorConstructionOptions {
  if (COMPLETING_LANGUAGES.has(language)) {
    return {
      quickSuggestions: true,
      suggestOnTriggerCharacters: true,
      acceptSuggestionOnEnter: "on",
      wordBasedSuggestions: "currentDocument",
    };
  }
  return {
    quickSuggestions: false,
    suggestOnTriggerCharacters: false,
    acceptSuggestionOnEnter: "off",
    // The library keeps this one for all its editors: each editor sets it when it is made.
    wordBasedSuggestions: "off",
    snippetSuggestions: "none",
  };
}

export function buildEditorOptions(
  s: EditorSettings,
  language: string,
): editor.IStandaloneEditorConstructionOptions {
  return {
    ...suggestionOptions(language),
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
