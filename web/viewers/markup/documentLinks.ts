// Clicks on links in a rendered document never navigate the window: "#" anchors scroll, http,
// https and mailto go to the system, relative paths open the file in a tab.
import type { MouseEvent } from "react";
import { useAppStore } from "@/shell/stores/appStore";
import {
  classifyLink,
  openExternalUrl,
  resolveLinkTarget,
  scrollToAnchor,
} from "../markdown/links";

export interface DocumentLinkOptions {
  /** The document's path; by default the active tab's. */
  currentFilePath?: string;
  /** Opens a file of the workspace in a tab; without it relative links do nothing. */
  onOpenFile?: (path: string) => unknown;
}

/** The delay after another file has opened before its anchor is looked up. */
const ANCHOR_DELAY_MS = 100;

/** A click handler for the element holding a rendered document (click and auxclick). */
export function useDocumentLinks({ currentFilePath, onOpenFile }: DocumentLinkOptions) {
  const activePath = useAppStore((s) => s.tabs.find((t) => t.id === s.activeTabId)?.path);
  const documentPath = currentFilePath ?? activePath;

  return (e: MouseEvent<HTMLElement>) => {
    const anchor = (e.target as Element | null)?.closest?.("a");
    if (!anchor || !e.currentTarget.contains(anchor)) return;
    e.preventDefault();
    if (e.type === "auxclick" && e.button !== 1) return;
    const href = anchor.getAttribute("href") ?? "";
    switch (classifyLink(href)) {
      case "external":
        openExternalUrl(href);
        return;
      case "anchor":
        scrollToAnchor(href.slice(1));
        return;
      case "relative": {
        if (!documentPath || !onOpenFile) return;
        const target = resolveLinkTarget(documentPath, href);
        if (!target) return;
        void Promise.resolve(onOpenFile(target.path)).then(() => {
          const id = target.anchor;
          if (id) setTimeout(() => scrollToAnchor(id), ANCHOR_DELAY_MS);
        });
        return;
      }
      default:
        return;
    }
  };
}
