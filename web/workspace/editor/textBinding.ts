// Keeps the code editor's text and the tab's in step.
//
// Every change the editor reports comes back later as the tab's text, but not always before the
// next key: a render can lag a key or two behind under load. A text that comes back is therefore
// matched against every text reported and not yet seen back, by identity, so a late echo of an
// earlier key never overwrites what was typed after it (nor moves the cursor), and a keystroke in a
// large file costs no comparison of whole texts. Only a text from elsewhere (a formatting button, a
// reload) is written into the editor.

/** The editor as the binding needs it. */
export interface BoundEditor {
  getValue(): string;
  /** Replaces the whole text as one undoable edit. */
  replaceAll(text: string): void;
}

export class TextBinding {
  /** Texts the editor reported, oldest first, that have not come back as the tab's text yet. */
  private pending: string[] = [];
  private applying = false;

  constructor(
    private current: string,
    private onChange: (text: string) => void,
  ) {}

  setOnChange(onChange: (text: string) => void) {
    this.onChange = onChange;
  }

  /** The editor's text changed. */
  editorChanged(editor: BoundEditor) {
    if (this.applying) return;
    const text = editor.getValue();
    this.pending.push(text);
    this.onChange(text);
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
    if (editor.getValue() === content) return;
    this.applying = true;
    try {
      editor.replaceAll(content);
    } finally {
      this.applying = false;
    }
  }
}
