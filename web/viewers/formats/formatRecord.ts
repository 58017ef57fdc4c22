// What a format's record holds: how its files are found (extensions, names), their icon and
// filter group, the highlighting language of their text, what the content panel may do with
// them, and the viewer that shows them. Each format's folder exports its record; formats.ts lists
// them once. A record is plain data but for its viewer, which it names by a loader: the file-type
// lookups read the records on the first screen, which must not pull viewer code in.
import type { ComponentType } from "react";
import type { CodeViewerProps } from "../code/CodeViewer";
import type { HtmlViewerProps } from "../html/HtmlViewer";
import type { MarkupViewerProps } from "../markup/MarkupFrame";
import type { ViewerProps } from "../types";
import type { SourceViewerProps } from "../viewerContracts";

export type FileCategory = "markdown" | "image" | "code" | "config" | "data" | "text";

/** What a preview hands back: nothing, edits of the text, or edits and toolbar controls. */
export type PreviewHands = "nothing" | "edits" | "edits and toolbar";

/** Characters a line may hold before a view that lays lines out whole gives way to the source. */
export const LONG_LINE_CHARS = 100_000;

type Load<P> = () => Promise<ComponentType<P>>;

/**
 * The viewer, by the props it takes: the text (and in the preview what the record lets it hand
 * back), a markup text whose links open files, the file's bytes as a data URL, an HTML page, the
 * source with its language, the Markdown renderer's module, or none (the panel draws plain
 * text itself). `ahead`: it loads with the workspace, so a file shows at once; else on first use.
 */
export type FormatViewer =
  | { props: "text"; load: Load<ViewerProps>; ahead?: true }
  | { props: "markup"; load: Load<MarkupViewerProps>; ahead?: true }
  | { props: "source"; load: Load<SourceViewerProps>; ahead?: true }
  | { props: "html"; load: Load<HtmlViewerProps>; ahead?: true }
  | { props: "code"; load: Load<CodeViewerProps>; ahead?: true }
  | { props: "markdown"; load: () => Promise<typeof import("../markdown/MarkdownViewer")> }
  | { props: "plain" };

/** A highlighting language of the source view, found by extension or by the file's whole name. */
export interface LanguageEntry {
  language: string;
  extensions?: readonly string[];
  names?: readonly string[];
  /** "code" when absent. */
  category?: FileCategory;
}

export interface FormatRecord {
  viewType: string;
  /**
   * Lower-cased; tested in list order, the first record holding the extension wins. Types found
   * by name, detection or language rather than extension have none.
   */
  extensions: readonly string[];
  /** The files it takes by name, whatever their extension (once no record's extension did). */
  names?: (name: string) => boolean;
  /** The icon and the filter group of its files. */
  category: FileCategory;
  /** The filter dialog's group of its extensions, where it is not `category`. */
  filterGroup?: FileCategory;
  /** The highlighting language of its text; absent, the file's name may give one. */
  language?: string;
  /** The source view's languages (its record only): the files it takes that no record took. */
  languages?: readonly LanguageEntry[];
  /** A folder holding only its files (and plain text) opens without the file-type dialog. */
  simple?: true;
  /** The text opens in the editor; the binary views and notebooks are read only. */
  edits: boolean;
  /** The view goes into the print area; PDF, images and books do not. */
  prints: boolean;
  /** A right click opens the viewer menu; a book has its own bar instead. */
  menu: boolean;
  /** The rendered view beside the editor, and what it hands back; null for types with none. */
  preview: PreviewHands | null;
  /**
   * The view lays a line out whole, so a line of megabytes (a minified file) would hold the window
   * for seconds or minutes: a text with a line past LONG_LINE_CHARS is shown as source instead.
   */
  wholeLines: boolean;
  viewer: FormatViewer;
}

/** A text the editor opens and the print area takes, with the viewer menu. */
export const editable = { edits: true, prints: true, menu: true, wholeLines: false } as const;
/** The same, for a view that lays each line out whole. */
export const wholeLines = { ...editable, wholeLines: true } as const;
/** A view of the file's bytes: read only, not printed, no preview. */
export const bytes = {
  edits: false,
  prints: false,
  menu: true,
  preview: null,
  wholeLines: false,
} as const;
