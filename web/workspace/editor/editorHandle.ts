// What the code editor offers the toolbar once it has mounted.

export interface EditorHandle {
  /** The whole text; empty without a model. */
  getValue(): string;
  /** Start and end as character offsets; 0 and 0 without a selection or a model. */
  getSelection(): { start: number; end: number };
  setValue(text: string): void;
  /** Selects from `start` to `end` (character offsets). */
  setSelection(start: number, end: number): void;
  focus(): void;
  /** A text of the editor's as the file's text (its mark and line ends put back). */
  fileText?(text: string): string;
}

export type EditorRef = { current: EditorHandle | null };
