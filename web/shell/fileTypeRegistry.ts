// What the page does with a file, by its name and extension: the view type (from the records in
// formats.ts), the icon and filter group, the highlighting language, and a few yes/no questions.
// Names are compared exactly; extensions lower-cased. The native side has name rules of its own; the two are not shared.
import { t } from "@/locales/i18n";
import { FORMATS, IMAGE_EXTENSIONS, MARKDOWN_EXTENSIONS, type ViewType } from "./formats";

export type { ViewType } from "./formats";

export type FileCategory = "markdown" | "image" | "code" | "config" | "data" | "text";

/** Tested in list order; the first record holding the extension gives the view type. */
const VIEW_TYPE_SETS = FORMATS.filter((f) => f.extensions.length > 0);

const LANGUAGE_EXTENSIONS: ReadonlyArray<readonly [string, readonly string[]]> = [
  ["markdown", MARKDOWN_EXTENSIONS],
  ["typescript", ["ts", "tsx"]],
  ["javascript", ["js", "jsx"]],
  ["rust", ["rs"]],
  ["go", ["go"]],
  ["python", ["py"]],
  ["java", ["java"]],
  ["csharp", ["cs"]],
  ["cpp", ["cpp"]],
  ["c", ["c"]],
  ["ruby", ["rb"]],
  ["kotlin", ["kt"]],
  ["swift", ["swift"]],
  ["php", ["php"]],
  ["html", ["html", "htm"]],
  ["css", ["css"]],
  ["scss", ["scss"]],
  ["less", ["less"]],
  ["json", ["json"]],
  ["yaml", ["yaml", "yml"]],
  ["toml", ["toml"]],
  ["xml", ["xml"]],
  ["ini", ["env", "ini", "cfg", "conf", "properties"]],
  [
    "plaintext",
    [
      "ovpn",
      "hosts",
      "tf",
      "lock",
      "gitignore",
      "sample",
      "example",
      "srt",
      "vtt",
      "ass",
      "ssa",
      "sub",
      "bib",
      "rst",
      "org",
      "adoc",
      "asciidoc",
      "asc",
      "info",
      "nfo",
    ],
  ],
  ["sql", ["sql"]],
  ["graphql", ["graphql"]],
  ["bash", ["sh", "bash", "zsh"]],
  ["powershell", ["ps1"]],
  ["dockerfile", ["dockerfile"]],
  ["dns", ["zone", "bind"]],
  ["diff", ["patch", "diff"]],
  ["tex", ["tex"]],
];

const LANGUAGE_BY_EXTENSION = new Map<string, string>(
  LANGUAGE_EXTENSIONS.flatMap(([language, exts]) => exts.map((e) => [e, language] as const)),
);

const KNOWN_FILE_NAMES = new Map<string, string>([
  ["Dockerfile", "dockerfile"],
  ["Makefile", "makefile"],
  [".gitignore", "plaintext"],
  [".env", "ini"],
  ["Gemfile.lock", "plaintext"],
  ["yarn.lock", "plaintext"],
  ["cargo.lock", "toml"],
  ["package-lock.json", "json"],
]);

const IGNORE_FILE_NAMES = new Set([
  ".gitignore",
  ".gitignore_global",
  ".hgignore",
  ".svnignore",
  ".p4ignore",
  ".bzrignore",
  ".cvsignore",
  ".npmignore",
  ".prettierignore",
  ".eslintignore",
  ".stylelintignore",
  ".dockerignore",
  ".helmignore",
  ".terraformignore",
  ".nugetignore",
  ".cargoignore",
  ".coverageignore",
  ".sonarignore",
  ".semgrepignore",
  ".trivyignore",
  ".banditignore",
  ".dropboxignore",
  ".syncignore",
  ".stignore",
  ".backupignore",
  ".rsyncignore",
  ".rcloneignore",
  ".duplicatiignore",
  ".agignore",
  ".rgignore",
  ".fdignore",
  ".ignore",
  ".notmuchignore",
  ".jshintignore",
  ".bazelignore",
  ".buckignore",
  ".vscodeignore",
  ".jediignore",
  "robots.txt",
  "llms.txt",
  ".ai-rules",
]);

const CONFIG_EXTENSIONS = new Set([
  "json",
  "yaml",
  "yml",
  "toml",
  "xml",
  "env",
  "ini",
  "cfg",
  "conf",
  "ovpn",
  "zone",
  "bind",
  "hosts",
  "tf",
]);
const DATA_EXTENSIONS = new Set(["csv", "tsv", "tab", "sql", "graphql"]);
const DOCUMENT_DATA_EXTENSIONS = new Set(["pdf", "epub", "ipynb"]);

/** Folders holding only these open without the file-type filter dialog. */
export const SIMPLE_PROJECT_EXTENSIONS: ReadonlySet<string> = new Set([
  ...MARKDOWN_EXTENSIONS,
  "txt",
  "png",
  "jpg",
  "jpeg",
  "gif",
  "bmp",
  "ico",
  "svg",
  "webp",
  "pdf",
]);

type Extension = string | null | undefined;

function lower(extension: Extension): string {
  return (extension ?? "").toLowerCase();
}

export function isEnvFile(name: string): boolean {
  return (
    name === ".env" ||
    name === "_env" ||
    name === "env" ||
    name.startsWith(".env.") ||
    name.startsWith("_env.") ||
    name.startsWith("env.")
  );
}

export function isIgnoreFile(name: string): boolean {
  return IGNORE_FILE_NAMES.has(name) || name.endsWith(".ignore");
}

export function getFileViewType(name: string, extension: Extension): ViewType {
  const ext = lower(extension);
  if (ext !== "") {
    for (const f of VIEW_TYPE_SETS)
      if ((f.extensions as readonly string[]).includes(ext)) return f.viewType;
  }
  if (isEnvFile(name)) return "ini";
  if (isIgnoreFile(name)) return "ignore";
  if (LANGUAGE_BY_EXTENSION.has(ext) || KNOWN_FILE_NAMES.has(name)) return "code";
  return "text";
}

export function getLanguage(name: string, extension: Extension): string {
  return (
    LANGUAGE_BY_EXTENSION.get(lower(extension)) ??
    KNOWN_FILE_NAMES.get(name) ??
    (isEnvFile(name) ? "ini" : "plaintext")
  );
}

export function getFileCategory(name: string, extension: Extension): FileCategory {
  const ext = lower(extension);
  if (MARKDOWN_EXTENSIONS.includes(ext)) return "markdown";
  if (IMAGE_EXTENSIONS.includes(ext) || ext === "svg") return "image";
  if (CONFIG_EXTENSIONS.has(ext)) return "config";
  if (DATA_EXTENSIONS.has(ext) || DOCUMENT_DATA_EXTENSIONS.has(ext)) return "data";
  if (ext === "log" || ext === "info" || ext === "nfo") return "text";
  if (KNOWN_FILE_NAMES.has(name) || isEnvFile(name) || isIgnoreFile(name)) return "config";
  if (LANGUAGE_BY_EXTENSION.has(ext)) return "code";
  return "text";
}

/** The group of an extension in the file-type filter dialog. */
export function getExtensionCategory(extension: Extension): FileCategory {
  const ext = lower(extension);
  if (MARKDOWN_EXTENSIONS.includes(ext) || ext === "txt") return "markdown";
  if (IMAGE_EXTENSIONS.includes(ext) || ext === "svg") return "image";
  if (CONFIG_EXTENSIONS.has(ext)) return "config";
  if (DATA_EXTENSIONS.has(ext) || DOCUMENT_DATA_EXTENSIONS.has(ext)) return "data";
  if (LANGUAGE_BY_EXTENSION.has(ext)) return "code";
  return "text";
}

export function getCategoryLabel(category: FileCategory): string {
  return t(`fileCategories.${category}`);
}

/** The raster images, read as data URLs; svg is read as text. */
export function isImageFile(extension: Extension): boolean {
  return IMAGE_EXTENSIONS.includes(lower(extension));
}

/** PDF and EPUB, read as data URLs like the images. */
export function isBinaryViewFile(extension: Extension): boolean {
  const ext = lower(extension);
  return ext === "pdf" || ext === "epub";
}

export function isSimpleProject(extensions: readonly string[]): boolean {
  return extensions.every((e) => SIMPLE_PROJECT_EXTENSIONS.has(e.toLowerCase()));
}
