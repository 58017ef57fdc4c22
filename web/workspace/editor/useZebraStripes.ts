// Zebra striping of the code editor: every even line carries a whole-line decoration.
import type { editor, IDisposable } from "monaco-editor";
import { useEffect, useMemo } from "react";

export const ZEBRA_CLASS = "zebra-line";

/** The decorations of lines 2, 4, 6 … of a text with `lineCount` lines. */
export function zebraDecorations(lineCount: number): editor.IModelDeltaDecoration[] {
  const out: editor.IModelDeltaDecoration[] = [];
  for (let line = 2; line <= lineCount; line += 2) {
    out.push({
      range: { startLineNumber: line, startColumn: 1, endLineNumber: line, endColumn: 1 },
      options: { isWholeLine: true, className: ZEBRA_CLASS },
    });
  }
  return out;
}

interface Stripes {
  attach(ed: editor.IStandaloneCodeEditor): void;
  detach(): void;
}

/** Keeps the stripes of the attached editor in step with its text and with `enabled`. */
export function useZebraStripes(enabled: boolean): Stripes {
  const state = useMemo(() => {
    let ed: editor.IStandaloneCodeEditor | null = null;
    let collection: editor.IEditorDecorationsCollection | null = null;
    let listener: IDisposable | null = null;
    let frame = 0;
    let on = false;
    const paint = () => {
      frame = 0;
      const lines = on ? (ed?.getModel()?.getLineCount() ?? 0) : 0;
      collection?.set(zebraDecorations(lines));
    };
    // Recomputed after every change, once per frame for a burst of changes.
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(paint);
    };
    return {
      setEnabled(value: boolean) {
        on = value;
        if (ed) paint();
      },
      attach(next: editor.IStandaloneCodeEditor) {
        this.detach();
        ed = next;
        collection = next.createDecorationsCollection();
        listener = next.onDidChangeModelContent(schedule);
        paint();
      },
      detach() {
        if (frame !== 0) cancelAnimationFrame(frame);
        frame = 0;
        listener?.dispose();
        collection?.clear();
        ed = null;
        collection = null;
        listener = null;
      },
    };
  }, []);

  useEffect(() => state.setEnabled(enabled), [state, enabled]);
  return state;
}
