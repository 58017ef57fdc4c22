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
}

export const MARKDOWN_EXTENSIONS = ["md", "markdown", "mdown", "mkd", "mdwn", "mdc"];
export const IMAGE_EXTENSIONS = ["png", "jpg", "jpeg", "gif", "bmp", "ico", "webp"];

const editable = { edits: true, prints: true, menu: true };
const bytes = { edits: false, prints: false, menu: true, preview: null };

export const FORMATS = [
  { viewType: "markdown", extensions: MARKDOWN_EXTENSIONS, ...editable, preview: "nothing" },
  { viewType: "pdf", extensions: ["pdf"], ...bytes },
  { viewType: "csv", extensions: ["csv"], ...editable, preview: "edits and toolbar" },
  { viewType: "tsv", extensions: ["tsv", "tab"], ...editable, preview: "edits and toolbar" },
  { viewType: "json", extensions: ["json"], ...editable, preview: "edits and toolbar" },
  { viewType: "html", extensions: ["html", "htm"], ...editable, preview: "nothing" },
  {
    viewType: "notebook",
    extensions: ["ipynb"],
    edits: false,
    prints: true,
    menu: true,
    preview: null,
  },
  { viewType: "yaml", extensions: ["yaml", "yml"], ...editable, preview: "edits and toolbar" },
  { viewType: "log", extensions: ["log"], ...editable, preview: null },
  { viewType: "svg", extensions: ["svg"], ...editable, preview: "nothing" },
  { viewType: "toml", extensions: ["toml"], ...editable, preview: "edits and toolbar" },
  {
    viewType: "ini",
    extensions: ["ini", "cfg", "conf", "env"],
    ...editable,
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
  { viewType: "tex", extensions: ["tex"], ...editable, preview: "edits" },
  { viewType: "bib", extensions: ["bib"], ...editable, preview: "edits" },
  { viewType: "org", extensions: ["org"], ...editable, preview: "edits" },
  { viewType: "asciidoc", extensions: ["adoc", "asciidoc", "asc"], ...editable, preview: "edits" },
  { viewType: "rst", extensions: ["rst"], ...editable, preview: "edits" },
  { viewType: "info", extensions: ["info"], ...editable, preview: null },
  { viewType: "nfo", extensions: ["nfo"], ...editable, preview: "nothing" },
  {
    viewType: "properties",
    extensions: ["properties"],
    ...editable,
    preview: "edits and toolbar",
  },
  { viewType: "image", extensions: IMAGE_EXTENSIONS, ...bytes },
  // Found by name, by detection or by language, not by extension.
  { viewType: "openapi", extensions: [], ...editable, preview: "edits" },
  { viewType: "ignore", extensions: [], ...editable, preview: "edits and toolbar" },
  { viewType: "code", extensions: [], ...editable, preview: null },
  { viewType: "text", extensions: [], ...editable, preview: null },
] as const satisfies readonly FormatRecord[];

export type ViewType = (typeof FORMATS)[number]["viewType"];

export const FORMAT_BY_VIEW_TYPE: Readonly<Record<ViewType, FormatRecord>> = Object.fromEntries(
  FORMATS.map((f) => [f.viewType, f]),
) as unknown as Record<ViewType, FormatRecord>;
