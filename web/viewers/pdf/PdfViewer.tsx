import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Document, Page } from "react-pdf";
import { decodeDataUrl } from "../shared/dataUrl";
import { ChevronLeftIcon, ChevronRightIcon, DocumentIcon, Spinner } from "@/shell/ui/icons";
import { ZoomInIcon, ZoomOutIcon } from "../shared/icons";
import { HeaderButton } from "../shared/ViewerHeader";
import {
  clampPage,
  isTextTarget,
  pageFromField,
  wheelZoom,
  zoomIn,
  zoomOut,
  zoomPercent,
} from "./pdfControls";
import { PDF_OPTIONS } from "./pdfjsSetup";

export interface PdfViewerProps {
  /** The file as a data URL. */
  src: string;
  fileName: string;
}

/**
 * A PDF shown one page at a time, without text or annotation layers. A source that is not
 * Base64 throws while rendering (the viewer's error boundary shows it); a document pdf.js cannot
 * load shows the error view.
 */
export function PdfViewer({ src, fileName }: PdfViewerProps) {
  const bytes = useMemo(() => decodeDataUrl(src), [src]);
  // pdf.js hands the buffer to its worker, which detaches it; every load takes its own copy,
  // so a reload or a second mount never meets a detached buffer.
  const view = useMemo(
    () => ({
      key: ++loads,
      file: {
        get data() {
          return bytes.slice();
        },
      },
    }),
    [bytes],
  );
  // A new source starts again from page 1 at the usual scale.
  return <PdfDocumentView key={view.key} file={view.file} fileName={fileName} />;
}

let loads = 0;

function PdfDocumentView({ file, fileName }: { file: { data: Uint8Array }; fileName: string }) {
  const { t } = useTranslation("viewers");
  const [pageCount, setPageCount] = useState<number | null>(null);
  const [page, setPage] = useState(1);
  const [scale, setScale] = useState(1);
  const [failed, setFailed] = useState(false);
  const [field, setField] = useState("1");
  const scroller = useRef<HTMLDivElement>(null);

  const goTo = useCallback(
    (n: number) => {
      if (pageCount === null) return;
      const next = clampPage(n, pageCount);
      setPage(next);
      setField(String(next));
    },
    [pageCount],
  );

  useEffect(() => {
    if (pageCount === null) return;
    const onKey = (e: KeyboardEvent) => {
      if (isTextTarget(e.target)) return;
      if (e.key === "ArrowLeft" || e.key === "PageUp") {
        e.preventDefault();
        goTo(page - 1);
      } else if (e.key === "ArrowRight" || e.key === "PageDown") {
        e.preventDefault();
        goTo(page + 1);
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [goTo, page, pageCount]);

  // React's wheel listeners are passive; only a native one may keep the view from scrolling.
  useEffect(() => {
    const el = scroller.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      setScale((s) => wheelZoom(s, e.deltaY));
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, [failed]);

  if (failed) {
    return (
      <div className="pdf-viewer flex h-full flex-col items-center justify-center gap-3 text-[var(--theme-text-muted)]">
        <DocumentIcon size={48} />
        <p className="text-[var(--theme-text-primary)]">{t("viewers.pdf.error")}</p>
        <p className="text-sm">{fileName}</p>
      </div>
    );
  }

  const commitField = () => {
    const n = pageCount === null ? null : pageFromField(field, pageCount);
    if (n === null) setField(String(page));
    else goTo(n);
  };

  return (
    <div className="pdf-viewer flex h-full min-h-0 flex-col">
      <div className="viewer-header grid h-[45px] shrink-0 select-none grid-cols-[1fr_auto_1fr] items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm text-[var(--theme-text-primary)]">
        <div className="flex min-w-0 items-center gap-2">
          <span className="font-semibold">PDF</span>
          <span className="text-[var(--theme-text-muted)]">-</span>
          <span className="truncate" title={fileName}>
            {fileName}
          </span>
        </div>
        <div className="pdf-pages flex items-center gap-1">
          {pageCount !== null && (
            <>
              <HeaderButton
                title={t("viewers.pdf.previousPage")}
                aria-label={t("viewers.pdf.previousPage")}
                disabled={page <= 1}
                onClick={() => goTo(page - 1)}
              >
                <ChevronLeftIcon />
              </HeaderButton>
              <input
                type="number"
                className="w-14 rounded border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] px-1 text-center"
                aria-label={t("viewers.pdf.page")}
                min={1}
                max={pageCount}
                value={field}
                onChange={(e) => setField(e.target.value)}
                onBlur={commitField}
                onKeyDown={(e) => {
                  if (e.key === "Enter") e.currentTarget.blur();
                }}
              />
              <span className="text-[var(--theme-text-muted)]">/ {pageCount}</span>
              <HeaderButton
                title={t("viewers.pdf.nextPage")}
                aria-label={t("viewers.pdf.nextPage")}
                disabled={page >= pageCount}
                onClick={() => goTo(page + 1)}
              >
                <ChevronRightIcon />
              </HeaderButton>
            </>
          )}
        </div>
        <div className="pdf-zoom flex items-center justify-end gap-1">
          <HeaderButton
            title={t("viewers.pdf.zoomOut")}
            aria-label={t("viewers.pdf.zoomOut")}
            onClick={() => setScale(zoomOut)}
          >
            <ZoomOutIcon />
          </HeaderButton>
          <HeaderButton title={t("viewers.pdf.resetZoom")} onClick={() => setScale(1)}>
            {zoomPercent(scale)}
          </HeaderButton>
          <HeaderButton
            title={t("viewers.pdf.zoomIn")}
            aria-label={t("viewers.pdf.zoomIn")}
            onClick={() => setScale(zoomIn)}
          >
            <ZoomInIcon />
          </HeaderButton>
        </div>
      </div>
      <div
        ref={scroller}
        className="pdf-scroll min-h-0 flex-1 overflow-auto bg-[var(--theme-bg-tertiary,var(--theme-bg-secondary))]"
      >
        <Document
          file={file}
          options={PDF_OPTIONS}
          loading={
            <div className="flex h-full flex-col items-center justify-center gap-3 p-6 text-[var(--theme-text-muted)]">
              <Spinner />
              <span>{t("viewers.pdf.loading")}</span>
            </div>
          }
          error={<span />}
          onLoadSuccess={(pdf) => {
            setPageCount(pdf.numPages);
            setPage(1);
            setField("1");
            setFailed(false);
          }}
          onLoadError={() => setFailed(true)}
        >
          <div className="flex w-max min-w-full justify-center p-6">
            <div className="shadow-lg">
              <Page
                pageNumber={page}
                scale={scale}
                renderTextLayer={false}
                renderAnnotationLayer={false}
              />
            </div>
          </div>
        </Document>
      </div>
    </div>
  );
}
