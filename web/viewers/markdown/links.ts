import { open as openWithSystem } from "@/framework/shell";
import { scrollIntoArea } from "../shared/scrollArea";

export type LinkKind = "external" | "anchor" | "relative" | "none";

/** Schemes handed to the system; every other scheme never opens. */
const SYSTEM_SCHEMES = new Set(["http", "https", "mailto", "tel"]);

/** The scheme: the text before a ":" that comes before any "/", "?" or "#". */
export function linkScheme(href: string): string | null {
  const m = /^([^:/?#]+):/.exec(href);
  return m ? m[1]!.toLowerCase() : null;
}

export function classifyLink(href: string): LinkKind {
  if (href === "") return "none";
  if (href.startsWith("#")) return "anchor";
  const scheme = linkScheme(href);
  if (scheme === null) return "relative";
  return SYSTEM_SCHEMES.has(scheme) ? "external" : "none";
}

/** Opens an address in the system's handler; failures are not reported. */
export function openExternalUrl(url: string): void {
  openWithSystem(url).catch(() => {});
}

export interface LinkTarget {
  path: string;
  /** The text after the first "#", possibly empty; null without "#". */
  anchor: string | null;
}

function decode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/**
 * Resolves a link against the folder of the document at `currentFilePath`. Both "/" and "\"
 * separate segments; the result keeps a leading "/" root and is joined with the document
 * path's own separator, so it matches the tree's paths. Returns null for an empty path part.
 */
export function resolveLinkTarget(currentFilePath: string, href: string): LinkTarget | null {
  const hash = href.indexOf("#");
  const pathPart = hash === -1 ? href : href.slice(0, hash);
  const anchor = hash === -1 ? null : href.slice(hash + 1);
  if (pathPart === "") return null;

  const sep = currentFilePath.includes("/") || !currentFilePath.includes("\\") ? "/" : "\\";
  const rooted = currentFilePath.startsWith("/");
  const cut = Math.max(currentFilePath.lastIndexOf("/"), currentFilePath.lastIndexOf("\\"));
  const segments = (cut === -1 ? "" : currentFilePath.slice(0, cut)).split(/[\\/]/).filter(Boolean);

  // Link addresses arrive percent-encoded ("My%20Guide.md"); files are named decoded.
  for (const segment of decode(pathPart).split(/[\\/]/)) {
    if (segment === "" || segment === ".") continue;
    if (segment === "..") segments.pop();
    else segments.push(segment);
  }
  return { path: (rooted ? sep : "") + segments.join(sep), anchor };
}

/** The ids an in-page anchor may point at: as written, decoded, or as prefixed by the sanitizer. */
export function anchorCandidates(id: string): string[] {
  const tries = [id, decode(id)];
  for (const t of [...tries]) tries.push("user-content-" + t);
  return tries;
}

function findFirst(doc: Document, ids: string[]): Element | null {
  for (const id of ids) {
    const el = doc.getElementById(id);
    if (el) return el;
  }
  return null;
}

/** Draws the element with one of `ids` and scrolls to it; false when the document has none. */
type AnchorRevealer = (ids: string[]) => boolean;
const revealers = new Set<AnchorRevealer>();

/** Large documents draw only the pieces near the view; they reach their other elements here. */
export function addAnchorRevealer(revealer: AnchorRevealer): () => void {
  revealers.add(revealer);
  return () => revealers.delete(revealer);
}

/** Scrolls to the first element with one of `ids`, drawn or in a piece not drawn yet. */
export function revealAnchor(ids: string[]): boolean {
  const el = findFirst(document, ids);
  if (el) {
    scrollIntoArea(el);
    return true;
  }
  for (const reveal of revealers) if (reveal(ids)) return true;
  return false;
}

export function scrollToAnchor(id: string): boolean {
  return revealAnchor(anchorCandidates(id));
}
