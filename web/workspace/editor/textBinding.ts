// Keeps the code editor's text and the tab's in step.
//
// Reading the whole text and storing it re-renders the workspace, which in a large file costs more
// than the key itself. So the editor reports its text at once only when the tab is not yet marked
// modified (the dot and the unsaved-edit questions then know at once), and otherwise a moment after
// typing pauses, at the latest `SETTLE_MAX_MS` after the first unreported change. Whoever needs
// the latest text before that asks for it (`settle`); it is read then, so it is never older than
// what the editor shows.
//
// Every text reported comes back later as the tab's text, but not always before the next change.
// A text that comes back is therefore matched against every text reported and not yet seen back,
// by identity, so a late echo of an earlier key never overwrites what was typed after it (nor
// moves the cursor), and a keystroke costs no comparison of whole texts. Only a text from
// elsewhere (a formatting button, a reload) is written into the editor.
//
// The text reported is in the form of the file the editor was given (`FileForm`): its byte-order
// mark and the line ends the editor does not hold are put back.
import { FileForm } from "./fileForm";

/** The editor as the binding needs it. */
export interface BoundEditor {
  /** The whole text; null once the editor has no model, so nothing is reported for it. */
  getValue(): string | null;
  /** Replaces the whole text as one undoable edit. */
  replaceAll(text: string): void;
}

export interface TextReport {
  onChange(text: string): void;
  /** True when a change must be reported at once rather than after the typing pauses. */
  atOnce(): boolean;
}

/** How long typing must pause before the text is reported. */
export const SETTLE_IDLE_MS = 250;
/** The longest a change waits to be reported while typing goes on. */
export const SETTLE_MAX_MS = 1000;

export class TextBinding {
  /** Texts reported, oldest first, that have not come back as the tab's text yet. */
  private pending: string[] = [];
  private applying = false;
  /** The editor with changes not reported yet. */
  private unreported: BoundEditor | null = null;
  private idleTimer: ReturnType<typeof setTimeout> | null = null;
  private maxTimer: ReturnType<typeof setTimeout> | null = null;

  private form: FileForm;

  constructor(
    private current: string,
    private report: TextReport,
  ) {
    this.form = new FileForm(current);
  }

  /** The editor's text as the file's text. */
  fileText(editorText: string): string {
    return this.form.apply(editorText);
  }

  setReport(report: TextReport) {
    this.report = report;
  }

  /** The editor's text changed. */
  editorChanged(editor: BoundEditor) {
    if (this.applying) return;
    this.unreported = editor;
    if (this.report.atOnce()) {
      this.settle();
      return;
    }
    if (this.idleTimer !== null) clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => this.settle(), SETTLE_IDLE_MS);
    this.maxTimer ??= setTimeout(() => this.settle(), SETTLE_MAX_MS);
  }

  /** Reports the editor's text now if it changed since it was last reported. */
  settle() {
    this.stopTimers();
    const editor = this.unreported;
    if (!editor) return;
    this.unreported = null;
    const value = editor.getValue();
    if (value === null) return;
    const text = this.form.apply(value);
    this.pending.push(text);
    this.report.onChange(text);
  }

  /** The tab's text is now `content`. */
  contentChanged(editor: BoundEditor, content: string) {
    if (content === this.current) return;
    this.current = content;
    for (let i = this.pending.length - 1; i >= 0; i--) {
      if (this.pending[i] === content) {
        // Our own change coming back; any later one is still on its way.
        this.pending.splice(0, i + 1);
        return;
      }
    }
    this.pending = [];
    const value = editor.getValue();
    if (value !== null && this.form.apply(value) === content) return;
    // A text from elsewhere replaces what the editor holds, unreported changes included (a
    // formatting button's text was made from them).
    this.unreported = null;
    this.stopTimers();
    this.form = new FileForm(content);
    this.applying = true;
    try {
      editor.replaceAll(content);
    } finally {
      this.applying = false;
    }
  }

  /** Drops the timers; what is unreported stays so until `settle`. */
  stopTimers() {
    if (this.idleTimer !== null) clearTimeout(this.idleTimer);
    if (this.maxTimer !== null) clearTimeout(this.maxTimer);
    this.idleTimer = null;
    this.maxTimer = null;
  }
}
