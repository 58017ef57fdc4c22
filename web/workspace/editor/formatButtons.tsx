// The thirteen Markdown formatting buttons in their four groups, and what pressing one does.
import type { ReactNode } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import type { EditorRef } from "./editorHandle";
import {
  BoldIcon,
  CodeBlockIcon,
  InlineCodeIcon,
  ItalicIcon,
  LinkIcon,
  ListIcon,
  OrderedListIcon,
  QuoteIcon,
  StrikeIcon,
  TaskListIcon,
} from "./toolbarIcons";
import { insertLink, prefixLine, wrapBlock, wrapSelection, type EditResult } from "./transforms";

type Transform = (text: string, start: number, end: number) => EditResult;

export interface FormatButton {
  id: string;
  content: ReactNode;
  titleKey: string;
  transform: Transform;
}

const FENCE = "```";
const prefix =
  (p: string): Transform =>
  (text, start, end) =>
    prefixLine(text, start, end, p);
const wrap =
  (m: string): Transform =>
  (text, start, end) =>
    wrapSelection(text, start, end, m);

export const FORMAT_GROUPS: FormatButton[][] = [
  [
    { id: "h1", content: "H1", titleKey: "editor.heading1", transform: prefix("# ") },
    { id: "h2", content: "H2", titleKey: "editor.heading2", transform: prefix("## ") },
    { id: "h3", content: "H3", titleKey: "editor.heading3", transform: prefix("### ") },
  ],
  [
    { id: "bold", content: <BoldIcon />, titleKey: "editor.bold", transform: wrap("**") },
    { id: "italic", content: <ItalicIcon />, titleKey: "editor.italic", transform: wrap("*") },
    {
      id: "strikethrough",
      content: <StrikeIcon />,
      titleKey: "editor.strikethrough",
      transform: wrap("~~"),
    },
  ],
  [
    { id: "ul", content: <ListIcon />, titleKey: "editor.unorderedList", transform: prefix("- ") },
    {
      id: "ol",
      content: <OrderedListIcon />,
      titleKey: "editor.orderedList",
      transform: prefix("1. "),
    },
    {
      id: "task",
      content: <TaskListIcon />,
      titleKey: "editor.taskList",
      transform: prefix("- [ ] "),
    },
  ],
  [
    {
      id: "code",
      content: <InlineCodeIcon />,
      titleKey: "editor.inlineCode",
      transform: wrap("`"),
    },
    {
      id: "codeblock",
      content: <CodeBlockIcon />,
      titleKey: "editor.codeBlock",
      transform: (text, start, end) => wrapBlock(text, start, end, FENCE, FENCE),
    },
    { id: "link", content: <LinkIcon />, titleKey: "editor.link", transform: insertLink },
    { id: "quote", content: <QuoteIcon />, titleKey: "editor.blockquote", transform: prefix("> ") },
  ],
];

/** The buttons a key of the editor also applies, with Ctrl, as their titles say. */
const KEYED: { id: string; letter: "B" | "I" }[] = [
  { id: "bold", letter: "B" },
  { id: "italic", letter: "I" },
];

export const FORMAT_KEYS = KEYED.map(({ id, letter }) => {
  const button = FORMAT_GROUPS.flat().find((b) => b.id === id);
  if (!button) throw new Error(`no format button ${id}`);
  return { id, letter, transform: button.transform };
});

/**
 * Applies a transform to the editor's text and selection and stores the result as the editing
 * tab's unsaved text; on the next frame the editor has the focus and the new selection.
 */
export function applyFormat(editorRef: EditorRef, transform: Transform): void {
  const handle = editorRef.current;
  const { editingTabId, updateTabEditedContent } = useAppStore.getState();
  if (!handle || editingTabId === null) return;
  const { start, end } = handle.getSelection();
  const result = transform(handle.getValue(), start, end);
  // Into the editor at once as well: a key pressed before the store's text reaches it (Ctrl+B then
  // Ctrl+I) must see this result, or it would work on the old text and undo this one.
  handle.setValue(result.newContent);
  handle.setSelection(result.cursorStart, result.cursorEnd);
  updateTabEditedContent(editingTabId, handle.fileText?.(result.newContent) ?? result.newContent);
  requestAnimationFrame(() => {
    const current = editorRef.current;
    if (!current) return;
    current.focus();
    current.setSelection(result.cursorStart, result.cursorEnd);
  });
}
