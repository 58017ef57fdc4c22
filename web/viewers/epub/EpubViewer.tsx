import ePub, { type Book, type Rendition } from "epubjs";
import { useEffect, useImperativeHandle, useLayoutEffect, useRef, useState } from "react";
import type { Ref } from "react";
import { useTranslation } from "react-i18next";
import { useShallow } from "zustand/react/shallow";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { documentFrameStyle, documentMaxWidth } from "@/shell/theme/documentMeasures";
import type { SourceViewerProps } from "@/viewers/viewerContracts";
import { decodeDataUrl } from "../shared/dataUrl";
import { Spinner } from "@/shell/ui/icons";
import { BookIcon } from "../shared/icons";
import { isTextTarget } from "../pdf/pdfControls";
import type { EpubTocItem } from "../toc/EpubChapterToc";
import { chapterLabel, epubFontSize, epubTheme, pageColours } from "./epubTheme";

/** What the reader calls on the book. */
export interface EpubViewerHandle {
  prev(): void;
  next(): void;
  displayChapter(href: string): void;
}

export interface EpubChapterState {
  currentChapter: string;
  atStart: boolean;
  atEnd: boolean;
}

export interface EpubViewerProps extends SourceViewerProps {
  ref?: Ref<EpubViewerHandle>;
  onTocLoad?: (toc: EpubTocItem[]) => void;
  onBookTitle?: (title: string) => void;
  onChapterChange?: (state: EpubChapterState) => void;
}

interface RelocatedLocation {
  start?: { href?: string };
  atStart?: boolean;
  atEnd?: boolean;
}

/**
 * An EPUB book shown as one scrolling chapter at a time, dressed in the page's theme. The book's
 * own scripts never run, whatever the script setting says: its pages are sandboxed frames that
 * share the page's origin (epub.js needs that), and scripts beside that would reach the page.
 */
export function EpubViewer({
  ref,
  src,
  fileName,
  onTocLoad,
  onBookTitle,
  onChapterChange,
}: EpubViewerProps) {
  const { t } = useTranslation("viewers");
  const s = useSettingsStore(
    useShallow((st) => ({
      fontSize: st.fontSize,
      lineHeight: st.lineHeight,
      fontFamilyDocument: st.fontFamilyDocument,
      documentMaxWidth: st.documentMaxWidth,
      documentPadding: st.documentPadding,
      documentZoom: st.documentZoom,
    })),
  );
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const rendition = useRef<Rendition | null>(null);

  // The latest callbacks and settings, read by the open book without reopening it.
  const latest = useRef({ onTocLoad, onBookTitle, onChapterChange, s });
  useLayoutEffect(() => {
    latest.current = { onTocLoad, onBookTitle, onChapterChange, s };
  });

  const applyTheme = (r: Rendition) => {
    const { fontSize, fontFamilyDocument, lineHeight } = latest.current.s;
    r.themes.default(epubTheme(pageColours(), fontFamilyDocument, lineHeight));
    r.themes.fontSize(epubFontSize(fontSize));
  };

  useEffect(() => {
    let alive = true;
    let book: Book | null = null;
    setLoading(true);
    setFailed(false);
    const open = async () => {
      const bytes = decodeDataUrl(src);
      book = ePub(bytes.buffer as ArrayBuffer, { encoding: "binary", replacements: "blobUrl" });
      // A book that cannot be opened (not a zip, no container) only says so by an event; its
      // ready promise then never settles.
      const opened = book;
      const openFailed = new Promise<never>((_, reject) => opened.on("openFailed", reject));
      await Promise.race([opened.ready, openFailed]);
      if (!alive) return;
      const metadata = await book.loaded.metadata;
      if (!alive) return;
      latest.current.onBookTitle?.(metadata?.title ?? "");
      const navigation = await book.loaded.navigation;
      if (!alive) return;
      const toc = (navigation?.toc ?? []) as EpubTocItem[];
      latest.current.onTocLoad?.(toc);
      const view = book.renderTo(area.current!, {
        width: "100%",
        height: "100%",
        spread: "none",
        flow: "scrolled-doc",
        allowScriptedContent: false,
      });
      rendition.current = view;
      applyTheme(view);
      view.on("relocated", (location: RelocatedLocation) => {
        latest.current.onChapterChange?.({
          currentChapter: chapterLabel(toc, location.start?.href ?? ""),
          atStart: Boolean(location.atStart),
          atEnd: Boolean(location.atEnd),
        });
      });
      await view.display();
      if (alive) setLoading(false);
    };
    open().catch((error: unknown) => {
      console.error("Failed to load EPUB:", error);
      if (!alive) return;
      setFailed(true);
      setLoading(false);
    });
    return () => {
      alive = false;
      const opened = book as Book | null;
      rendition.current = null;
      try {
        opened?.destroy();
      } catch {
        // A book torn down half-open may throw; it is gone either way.
      }
    };
  }, [src]);

  useEffect(() => {
    if (rendition.current) applyTheme(rendition.current);
  }, [s.fontSize, s.fontFamilyDocument, s.lineHeight]);

  useImperativeHandle(
    ref,
    () => ({
      prev: () => void rendition.current?.prev(),
      next: () => void rendition.current?.next(),
      displayChapter: (href: string) => void rendition.current?.display(href),
    }),
    [],
  );

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (isTextTarget(e.target) || !rendition.current) return;
      if (e.key === "ArrowLeft") {
        e.preventDefault();
        void rendition.current.prev();
      } else if (e.key === "ArrowRight") {
        e.preventDefault();
        void rendition.current.next();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  if (failed) {
    return (
      <div className="epub-viewer flex h-full flex-col items-center justify-center gap-3 text-[var(--theme-text-muted)]">
        <BookIcon size={48} />
        <p className="text-[var(--theme-text-primary)]">{t("viewers.epub.error")}</p>
        <p className="text-sm">{fileName}</p>
      </div>
    );
  }

  const frame = documentFrameStyle(s.documentPadding, s.documentZoom);
  return (
    <div
      className="epub-viewer themed-content h-full min-h-0 overflow-auto bg-[var(--theme-bg-primary)]"
      style={frame}
    >
      <div
        className="relative mx-auto h-full min-h-[60vh]"
        style={{ maxWidth: documentMaxWidth(s.documentMaxWidth) }}
      >
        <div ref={area} className="epub-area h-full min-h-[50vh] w-full" />
        {loading && (
          <div className="absolute inset-0 flex flex-col items-center justify-center gap-3 bg-[var(--theme-bg-primary)] text-[var(--theme-text-muted)]">
            <Spinner />
            <span>{t("viewers.epub.loading")}</span>
          </div>
        )}
      </div>
    </div>
  );
}
