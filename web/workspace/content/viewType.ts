// The view type the panel renders a tab with: the registry's type by name, corrected by the
// content tests, with the two memories that keep a tab's corrected type stable while it is edited.
import { getFileViewType, type ViewType } from "@/viewers/formats/fileTypeRegistry";
import { LONG_LINE_CHARS } from "@/viewers/formats/formatRecord";
import { FORMAT_BY_VIEW_TYPE } from "@/viewers/formats/formats";
import { extensionOf } from "@/workspace/shared/paths";
import { detectOpenApi, sniffTextKind, type TextKind } from "./contentTests";

export interface ViewTypeMemory {
  /** The one tab last recognised as OpenAPI. */
  openApiTabId: string | null;
  /** The tab whose `.info` text was last sniffed, with the kind found. */
  sniffed: { tabId: string; kind: TextKind } | null;
}

export function emptyViewTypeMemory(): ViewTypeMemory {
  return { openApiTabId: null, sniffed: null };
}

/** Resolves the type and updates `memory` in place. */
export function resolveViewType(
  tab: { id: string; name: string } | null,
  content: string,
  memory: ViewTypeMemory,
): ViewType {
  if (!tab) return "markdown";
  const extension = extensionOf(tab.name);
  const base = getFileViewType(tab.name, extension);
  const structured = base === "json" || base === "yaml";

  if (structured && content !== "" && detectOpenApi(content, extension ?? "")) {
    memory.openApiTabId = tab.id;
    return "openapi";
  }
  if (structured && memory.openApiTabId === tab.id) return "openapi";
  memory.openApiTabId = null;

  if (base === "info" && content !== "") {
    const kind = sniffTextKind(content);
    memory.sniffed = { tabId: tab.id, kind };
    return kind;
  }
  if (base === "info" && memory.sniffed?.tabId === tab.id) return memory.sniffed.kind;
  if (base !== "info") memory.sniffed = null;
  return base;
}

/**
 * Whether the text holds a line longer than `limit` characters. Every line before the last line
 * feed within `limit` characters of a line's start is short, so the walk leaps from there: a text
 * of short lines is told in a look or two for each `limit` characters, not one for each line.
 */
export function hasLongLine(text: string, limit = LONG_LINE_CHARS): boolean {
  let start = 0;
  while (text.length - start > limit) {
    const feed = text.lastIndexOf("\n", start + limit);
    if (feed < start) return true;
    start = feed + 1;
  }
  return false;
}

/**
 * The type a file is drawn with: its own, or the source view when its own lays lines out whole
 * and the file holds a line too long for that (`longLine`, judged on the file as read, so the view
 * does not change while it is edited).
 */
export function viewTypeForLines(viewType: ViewType, longLine: boolean): ViewType {
  return longLine && FORMAT_BY_VIEW_TYPE[viewType].wholeLines ? "code" : viewType;
}
