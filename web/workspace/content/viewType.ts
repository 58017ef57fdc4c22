// The view type the panel renders a tab with: the registry's type by name, corrected by the
// content tests, with the two memories that keep a tab's corrected type stable while it is edited.
import { getFileViewType, type ViewType } from "@/shell/fileTypeRegistry";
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
