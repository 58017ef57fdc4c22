import {
  useEffect,
  useRef,
  useState,
  type InputHTMLAttributes,
  type KeyboardEvent,
  type TextareaHTMLAttributes,
} from "react";

interface CommitCommon {
  /** The stored value; the field shows it until the user types. */
  value: string;
  /** Called on loss of focus, and only when the text differs from `value`. */
  onCommit: (text: string) => void;
}

// The field that has the focus and holds typed text, as a way to commit that text now: a save
// asked for while the focus is still in the field writes what was typed.
let focusedDraft: (() => void) | null = null;

/** Commits the typed text of the focused field, if any, as a loss of focus would. */
export function commitFocusedField(): void {
  focusedDraft?.();
}

/**
 * The field's draft: follows `value` while not focused. A blur commits only text the user
 * typed that differs from the current value, so an unchanged field (or one whose value moved
 * on meanwhile) writes nothing back; Escape drops the draft.
 */
function useDraft(value: string, onCommit: (text: string) => void) {
  const [draft, setDraft] = useState(value);
  const focused = useRef(false);
  const dirty = useRef(false);
  const cancelled = useRef(false);
  // What the latest render saw, for a commit asked for from outside the field.
  const latest = useRef({ draft, value, onCommit });
  latest.current = { draft, value, onCommit };
  const commitTyped = useRef(() => {
    const now = latest.current;
    if (dirty.current && !cancelled.current && now.draft !== now.value) now.onCommit(now.draft);
    dirty.current = false;
  });
  useEffect(() => {
    if (!focused.current) setDraft(value);
  }, [value]);
  useEffect(
    () => () => {
      if (focusedDraft === commitTyped.current) focusedDraft = null;
    },
    [],
  );
  return {
    draft,
    change(text: string) {
      dirty.current = true;
      latest.current.draft = text;
      setDraft(text);
    },
    focus() {
      focused.current = true;
      dirty.current = false;
      cancelled.current = false;
      focusedDraft = commitTyped.current;
    },
    blur() {
      focused.current = false;
      if (focusedDraft === commitTyped.current) focusedDraft = null;
      commitTyped.current();
      // The field then shows what is stored: the new value once it arrives, the old one when
      // the commit was refused or changed nothing.
      setDraft(value);
    },
    cancel() {
      cancelled.current = true;
    },
  };
}

export type CommitInputProps = CommitCommon &
  Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "defaultValue"> & {
    /** Width follows the text: characters + 2, at least `minChars`. */
    autoSize?: boolean;
    minChars?: number;
  };

/**
 * A one-line field that commits when it loses the focus; Enter ends the edit, Escape drops it.
 * A field that loses the focus unchanged commits nothing, so nothing is rewritten by a click.
 */
export function CommitInput({
  value,
  onCommit,
  autoSize = false,
  minChars = 4,
  style,
  onFocus,
  onBlur,
  onKeyDown,
  ...rest
}: CommitInputProps) {
  const field = useDraft(value, onCommit);
  return (
    <input
      {...rest}
      value={field.draft}
      style={
        autoSize ? { ...style, width: `${Math.max(field.draft.length + 2, minChars)}ch` } : style
      }
      onChange={(e) => field.change(e.target.value)}
      onFocus={(e) => {
        field.focus();
        onFocus?.(e);
      }}
      onBlur={(e) => {
        field.blur();
        onBlur?.(e);
      }}
      onKeyDown={(e: KeyboardEvent<HTMLInputElement>) => {
        if (e.key === "Enter") e.currentTarget.blur();
        else if (e.key === "Escape") {
          field.cancel();
          e.currentTarget.blur();
        }
        onKeyDown?.(e);
      }}
    />
  );
}

export type CommitTextAreaProps = CommitCommon &
  Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "value" | "onChange" | "defaultValue"> & {
    /** Grows with the text: a row per line, as wide as the widest line. */
    autoRows?: boolean;
  };

/** A multi-line field that commits when it loses the focus; Escape drops the edit. */
export function CommitTextArea({
  value,
  onCommit,
  autoRows = false,
  rows,
  cols,
  style,
  onFocus,
  onBlur,
  onKeyDown,
  ...rest
}: CommitTextAreaProps) {
  const field = useDraft(value, onCommit);
  const lines = autoRows ? field.draft.split(/\r\n|\r|\n/) : null;
  return (
    <textarea
      {...rest}
      rows={lines ? lines.length : rows}
      cols={cols}
      style={
        lines
          ? {
              ...style,
              width: `${lines.reduce((widest, line) => Math.max(widest, line.length + 2), 4)}ch`,
              flexShrink: 0,
              overflow: "hidden",
            }
          : style
      }
      value={field.draft}
      onChange={(e) => field.change(e.target.value)}
      onFocus={(e) => {
        field.focus();
        onFocus?.(e);
      }}
      onBlur={(e) => {
        field.blur();
        onBlur?.(e);
      }}
      onKeyDown={(e) => {
        if (e.key === "Escape") {
          field.cancel();
          e.currentTarget.blur();
        }
        onKeyDown?.(e);
      }}
    />
  );
}
