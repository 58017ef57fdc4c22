// The record a compare tab holds: both files' paths, names and texts as JSON, and the tab's id
// and name. While the second file is not chosen yet the modified side is null.

export interface DiffTabContent {
  originalPath: string;
  originalName: string;
  originalContent: string;
  modifiedPath: string | null;
  modifiedName: string | null;
  modifiedContent: string | null;
}

export interface CompareFile {
  path: string;
  name: string;
}

export interface DiffTabSpec {
  id: string;
  name: string;
  content: string;
}

export function pendingDiffTab(source: CompareFile, text: string): DiffTabSpec {
  const record: DiffTabContent = {
    originalPath: source.path,
    originalName: source.name,
    originalContent: text,
    modifiedPath: null,
    modifiedName: null,
    modifiedContent: null,
  };
  return {
    id: `diff-pending:${source.path}`,
    name: `${source.name} ↔ ...`,
    content: JSON.stringify(record),
  };
}

export function completeDiffTab(
  source: CompareFile,
  sourceText: string,
  target: CompareFile,
  targetText: string,
): DiffTabSpec {
  const record: DiffTabContent = {
    originalPath: source.path,
    originalName: source.name,
    originalContent: sourceText,
    modifiedPath: target.path,
    modifiedName: target.name,
    modifiedContent: targetText,
  };
  return {
    id: `diff:${source.path}:${target.path}`,
    name: `${source.name} ↔ ${target.name}`,
    content: JSON.stringify(record),
  };
}

const textOrNull = (v: unknown): string | null => (typeof v === "string" ? v : null);

/** The record of a compare tab's text; null when it is not JSON of an object. */
export function parseDiffContent(text: string | null | undefined): DiffTabContent | null {
  if (typeof text !== "string") return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const v = value as Record<string, unknown>;
  return {
    originalPath: textOrNull(v.originalPath) ?? "",
    originalName: textOrNull(v.originalName) ?? "",
    originalContent: textOrNull(v.originalContent) ?? "",
    modifiedPath: textOrNull(v.modifiedPath),
    modifiedName: textOrNull(v.modifiedName),
    modifiedContent: textOrNull(v.modifiedContent),
  };
}
