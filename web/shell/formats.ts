// One plain-data record per view type, listed once: the file-type lookups find a file's view
// type here, and the content panel reads what it may do with it. The viewer itself is attached
// in workspace/content/viewerRegistry.tsx, which sees viewers/; this file must not, so the first
// screen does not pull viewer code through the shell.

/** What a preview hands back: nothing, edits of the text, or edits and toolbar controls. */
export type PreviewHands = "nothing" | "edits" | "edits and toolbar";

export interface FormatRecord {
  viewType: string;
  /** Lower-cased; tested in list order, the first record holding the extension wins. Types
   * found by name or language rather than extension have none. */
  extensions: readonly string[];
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
}

/** Characters a line may hold before a view that lays lines out whole gives way to the source. */
export const LONG_LINE_CHARS = 100_000;

export const MARKDOWN_EXTENSIONS = ["md", "markdown", "mdown", "mkd", "mdwn", "mdc"];
export const IMAGE_EXTENSIONS = ["png", "jpg", "jpeg", "gif", "bmp", "ico", "webp"];

const editable = { edits: true, prints: true, menu: true, wholeLines: false };
/** Views that lay each line out whole. */
const wholeLines = { ...editable, wholeLines: true };
const bytes = { edits: false, prints: false, menu: true, preview: null, wholeLines: false };

export const FORMATS = [
  { viewType: "markdown", extensions: MARKDOWN_EXTENSIONS, ...wholeLines, preview: "nothing" },
  { viewType: "pdf", extensions: ["pdf"], ...bytes },
  { viewType: "csv", extensions: ["csv"], ...wholeLines, preview: "edits and toolbar" },
  { viewType: "tsv", extensions: ["tsv", "tab"], ...wholeLines, preview: "edits and toolbar" },
  { viewType: "json", extensions: ["json"], ...editable, preview: "edits and toolbar" },
  { viewType: "html", extensions: ["html", "htm"], ...wholeLines, preview: "nothing" },
  {
    viewType: "notebook",
    extensions: ["ipynb"],
    edits: false,
    prints: true,
    menu: true,
    preview: null,
    wholeLines: false,
  },
  { viewType: "yaml", extensions: ["yaml", "yml"], ...editable, preview: "edits and toolbar" },
  { viewType: "log", extensions: ["log"], ...editable, preview: null },
  { viewType: "svg", extensions: ["svg"], ...wholeLines, preview: "nothing" },
  { viewType: "toml", extensions: ["toml"], ...editable, preview: "edits and toolbar" },
  {
    viewType: "ini",
    extensions: ["ini", "cfg", "conf", "env"],
    ...wholeLines,
    preview: "edits and toolbar",
  },
  { viewType: "epub", extensions: ["epub"], ...bytes, menu: false },
  {
    viewType: "subtitle",
    extensions: ["srt", "vtt", "ass", "ssa", "sub"],
    ...editable,
    preview: "edits",
  },
  { viewType: "patch", extensions: ["patch", "diff"], ...editable, preview: "nothing" },
  { viewType: "tex", extensions: ["tex"], ...wholeLines, preview: "edits" },
  { viewType: "bib", extensions: ["bib"], ...editable, preview: "edits" },
  { viewType: "org", extensions: ["org"], ...wholeLines, preview: "edits" },
  {
    viewType: "asciidoc",
    extensions: ["adoc", "asciidoc", "asc"],
    ...wholeLines,
    preview: "edits",
  },
  { viewType: "rst", extensions: ["rst"], ...wholeLines, preview: "edits" },
  { viewType: "info", extensions: ["info"], ...editable, preview: null },
  { viewType: "nfo", extensions: ["nfo"], ...wholeLines, preview: "nothing" },
  {
    viewType: "properties",
    extensions: ["properties"],
    ...wholeLines,
    preview: "edits and toolbar",
  },
  { viewType: "image", extensions: IMAGE_EXTENSIONS, ...bytes },
  // Found by name, by detection or by language, not by extension.
  { viewType: "openapi", extensions: [], ...editable, preview: "edits" },
  { viewType: "ignore", extensions: [], ...wholeLines, preview: "edits and toolbar" },
  { viewType: "code", extensions: [], ...editable, preview: null },
  { viewType: "text", extensions: [], ...editable, preview: null },
] as const satisfies readonly FormatRecord[];

export type ViewType = (typeof FORMATS)[number]["viewType"];

export const FORMAT_BY_VIEW_TYPE: Readonly<Record<ViewType, FormatRecord>> = Object.fromEntries(
  FORMATS.map((f) => [f.viewType, f]),
) as unknown as Record<ViewType, FormatRecord>;
