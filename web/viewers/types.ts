import type { ReactNode } from "react";

/** What the content panel hands to an editable viewer. */
export interface ViewerProps {
  /** The text shown: the unsaved text while editing, else the saved text. */
  content: string;
  /** The tab's name. */
  fileName: string;
  /** True in the preview pane of edit mode: rendered view only, controls go to the toolbar. */
  previewOnly?: boolean;
  /** Present only while editing; receives the whole new document text. */
  onChange?: (content: string) => void;
  /** Hands a fragment for the editor toolbar's right end; null withdraws it. */
  onToolbarControls?: (controls: ReactNode | null) => void;
}
