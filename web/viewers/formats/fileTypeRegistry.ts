// What the page does with a file, by its name and extension, from the format records
// (formats.ts): the view type, the icon and filter group, the highlighting language, and a few
// yes/no questions. An extension decides first; then the formats that take files by name; then
// the source view's languages. Names are compared exactly, extensions lower-cased. The native
// side has name rules of its own; the two are not shared.
import { t } from "@/locales/i18n";
import { isEnvFile } from "../keyvalue/envFiles";
import { isIgnoreFile } from "../ignore/ignoreFiles";
import { FORMATS, FORMAT_BY_VIEW_TYPE, type ViewType } from "./formats";
import type { FileCategory, FormatRecord, LanguageEntry } from "./formatRecord";

export type { ViewType } from "./formats";
export type { FileCategory } from "./formatRecord";
export { isEnvFile, isIgnoreFile };

const RECORDS: readonly FormatRecord[] = FORMATS;

/** The first record holding the extension. */
const BY_EXTENSION = new Map<string, FormatRecord>();
for (const f of RECORDS)
  for (const e of f.extensions) if (!BY_EXTENSION.has(e)) BY_EXTENSION.set(e, f);

const NAMED = RECORDS.filter((f) => f.names !== undefined);

/** The source view's languages, with the record that holds them. */
const LANGUAGES = RECORDS.flatMap((f) => (f.languages ?? []).map((l) => [l, f] as const));
const LANGUAGE_BY_EXTENSION = new Map<string, readonly [LanguageEntry, FormatRecord]>();
const LANGUAGE_BY_NAME = new Map<string, readonly [LanguageEntry, FormatRecord]>();
for (const entry of LANGUAGES) {
  for (const e of entry[0].extensions ?? []) LANGUAGE_BY_EXTENSION.set(e, entry);
  for (const n of entry[0].names ?? []) LANGUAGE_BY_NAME.set(n, entry);
}

/** Folders holding only these open without the file-type filter dialog. */
export const SIMPLE_PROJECT_EXTENSIONS: ReadonlySet<string> = new Set([
  ...RECORDS.filter((f) => f.simple).flatMap((f) => f.extensions),
  "txt",
]);

type Extension = string | null | undefined;

function lower(extension: Extension): string {
  return (extension ?? "").toLowerCase();
}

const categoryOf = (l: LanguageEntry): FileCategory => l.category ?? "code";

/** The record that takes the file by name, once no record took its extension. */
function namedRecord(name: string): FormatRecord | undefined {
  return NAMED.find((f) => f.names!(name));
}

export function getFileViewType(name: string, extension: Extension): ViewType {
  const ext = lower(extension);
  const byExtension = ext === "" ? undefined : BY_EXTENSION.get(ext);
  const record =
    byExtension ??
    namedRecord(name) ??
    (LANGUAGE_BY_EXTENSION.get(ext) ?? LANGUAGE_BY_NAME.get(name))?.[1];
  return (record?.viewType ?? "text") as ViewType;
}

export function getLanguage(name: string, extension: Extension): string {
  const ext = lower(extension);
  return (
    BY_EXTENSION.get(ext)?.language ??
    LANGUAGE_BY_EXTENSION.get(ext)?.[0].language ??
    LANGUAGE_BY_NAME.get(name)?.[0].language ??
    namedRecord(name)?.language ??
    "plaintext"
  );
}

/**
 * The icon's category: what the extension says, but for "code", which a file known by its name
 * (configuration) overrides.
 */
export function getFileCategory(name: string, extension: Extension): FileCategory {
  const ext = lower(extension);
  const record = BY_EXTENSION.get(ext);
  const language = LANGUAGE_BY_EXTENSION.get(ext)?.[0];
  const fromExtension = record?.category ?? (language && categoryOf(language));
  if (fromExtension && fromExtension !== "code") return fromExtension;
  const named = LANGUAGE_BY_NAME.get(name)?.[0];
  if (named) return categoryOf(named);
  const byName = namedRecord(name);
  if (byName) return byName.category;
  return fromExtension ?? "text";
}

/** The group of an extension in the file-type filter dialog. */
export function getExtensionCategory(extension: Extension): FileCategory {
  const ext = lower(extension);
  // Plain text opens without the dialog, as Markdown does.
  if (ext === "txt") return "markdown";
  const record = BY_EXTENSION.get(ext);
  if (record) return record.filterGroup ?? record.category;
  const language = LANGUAGE_BY_EXTENSION.get(ext)?.[0];
  return language ? categoryOf(language) : "text";
}

export function getCategoryLabel(category: FileCategory): string {
  return t(`fileCategories.${category}`);
}

/** The raster images, read as data URLs; svg is read as text. */
export function isImageFile(extension: Extension): boolean {
  return FORMAT_BY_VIEW_TYPE.image.extensions.includes(lower(extension));
}

/** The other views of a file's bytes (PDF and EPUB), read as data URLs like the images. */
export function isBinaryViewFile(extension: Extension): boolean {
  const record = BY_EXTENSION.get(lower(extension));
  return record !== undefined && record.viewer.props === "source" && record.viewType !== "image";
}

export function isSimpleProject(extensions: readonly string[]): boolean {
  return extensions.every((e) => SIMPLE_PROJECT_EXTENSIONS.has(e.toLowerCase()));
}
