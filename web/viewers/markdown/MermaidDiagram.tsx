import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useTranslation } from "react-i18next";
import { CloseIcon, ExpandIcon, ZoomInIcon, ZoomOutIcon } from "../shared/icons";
import { useViewerTheme } from "../shared/useViewerTheme";
import { naturalSize, padViewBox, removeRenderLeftovers } from "./mermaidSvg";

const ZOOM_MIN = 0.25;
const ZOOM_MAX = 5;
const ZOOM_STEP = 0.25;

const clampZoom = (z: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));

// The dark theme draws its light grey edge labels on a mid grey (4.4:1); a darker box reads 7:1.
const DARK_THEME_VARIABLES = { edgeLabelBackground: "#333333" };

// Render ids stay unique for the page's whole life.
let renderCounter = 0;

type MermaidApi = (typeof import("mermaid"))["default"];
let mermaidModule: Promise<MermaidApi> | null = null;
const loadMermaid = () => (mermaidModule ??= import("mermaid").then((m) => m.default));

/** One diagram: rendered off-screen, shown inline, expandable into a zoomable overlay. */
export function MermaidDiagram({ code }: { code: string }) {
  const { t } = useTranslation("utils");
  const theme = useViewerTheme().mermaidTheme || "default";
  const [svg, setSvg] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [expanded, setExpanded] = useState(false);

  useEffect(() => {
    let cancelled = false;
    const renderId = `mermaid-${++renderCounter}`;
    const container = document.createElement("div");
    container.id = "container-" + renderId;
    Object.assign(container.style, {
      position: "fixed",
      top: "0",
      left: "0",
      width: "9999px",
      opacity: "0",
      pointerEvents: "none",
      zIndex: "-9999",
    });
    document.body.appendChild(container);
    setError(null);
    (async () => {
      try {
        const mermaid = await loadMermaid();
        if (cancelled) return;
        // Initialised before each render: the theme may have changed since the last one.
        mermaid.initialize({
          startOnLoad: false,
          theme: theme as never,
          securityLevel: "strict",
          ...(theme === "dark" ? { themeVariables: DARK_THEME_VARIABLES } : {}),
        });
        const result = await mermaid.render(renderId, code, container);
        if (!cancelled) setSvg(padViewBox(result.svg));
      } catch (e) {
        if (cancelled) return;
        const message = e instanceof Error && e.message ? e.message : t("mermaid.failedToRender");
        console.error("Mermaid render error:", e);
        setSvg(null);
        setError(message);
      } finally {
        removeRenderLeftovers(renderId);
      }
    })();
    return () => {
      cancelled = true;
      removeRenderLeftovers(renderId);
    };
  }, [code, theme, t]);

  if (error !== null) {
    return (
      <div className="mermaid-error my-4 rounded-lg border border-red-500/40 bg-red-500/10 p-4 text-sm">
        <p className="font-semibold text-[var(--theme-error)]">{t("mermaid.failedToRender")}</p>
        <pre className="mt-2 whitespace-pre-wrap text-xs">{error}</pre>
        <details className="mt-2">
          <summary className="cursor-pointer text-xs">{t("mermaid.viewSource")}</summary>
          <pre className="mt-2 overflow-auto text-xs">
            <code>{code}</code>
          </pre>
        </details>
      </div>
    );
  }

  return (
    <>
      <div
        className="my-4 mermaid-container cursor-pointer group relative"
        title={t("mermaid.clickToExpand")}
        onClick={() => svg !== null && setExpanded(true)}
        data-testid="mermaid-inline"
      >
        <div
          className="mermaid-inline"
          // mermaid's own output; in strict mode it sanitises the labels itself.
          dangerouslySetInnerHTML={{ __html: svg ?? "" }}
        />
        {svg !== null && (
          <div className="pointer-events-none absolute inset-0 flex items-center justify-center gap-2 rounded-lg bg-black/0 text-sm opacity-0 transition-opacity group-hover:bg-black/5 group-hover:opacity-100">
            <ExpandIcon size={16} />
            <span>{t("mermaid.clickToExpand")}</span>
          </div>
        )}
      </div>
      {expanded && svg !== null && <ExpandedDiagram svg={svg} onClose={() => setExpanded(false)} />}
    </>
  );
}

function ExpandedDiagram({ svg, onClose }: { svg: string; onClose: () => void }) {
  const { t } = useTranslation("utils");
  const anchor = useRef<HTMLSpanElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const diagram = useRef<HTMLDivElement>(null);
  const [host, setHost] = useState<HTMLElement | null>(null);
  const [zoom, setZoom] = useState(1);
  const [fitZoom, setFitZoom] = useState(1);
  const [offset, setOffset] = useState({ x: 0, y: 0 });
  const [dragStart, setDragStart] = useState<{ x: number; y: number } | null>(null);

  // Find the document's scroll container, remember its position and stop it scrolling.
  useLayoutEffect(() => {
    const scroller =
      (anchor.current?.closest(".themed-content") as HTMLElement | null) ?? document.body;
    const saved = scroller.scrollTop;
    scroller.scrollTop = 0;
    scroller.classList.add("no-scroll");
    setHost(scroller);
    return () => {
      scroller.classList.remove("no-scroll");
      scroller.scrollTop = saved;
    };
  }, []);

  // Inline the diagram takes its natural width; in the overlay nothing gives it a width to fill,
  // so it is set here, and "100%" means the same size in both places.
  useLayoutEffect(() => {
    const el = diagram.current?.querySelector("svg");
    const size = el ? naturalSize(el) : null;
    if (!el || !size) return;
    el.style.maxWidth = "none";
    el.style.width = `${size.width}px`;
    el.style.height = `${size.height}px`;
  }, [host, svg]);

  // Fit once the overlay has been laid out (two frames).
  useEffect(() => {
    if (!host) return;
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => {
        const box = content.current;
        const el = diagram.current?.querySelector("svg") ?? diagram.current;
        if (!box || !el) return;
        const rect = el.getBoundingClientRect();
        if (rect.width === 0 || rect.height === 0) return;
        const fit = clampZoom(
          Math.min((box.clientWidth - 32) / rect.width, (box.clientHeight - 32) / rect.height, 1),
        );
        setFitZoom(fit);
        setZoom(fit);
      });
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, [host]);

  const zoomBy = useCallback((delta: number) => setZoom((z) => clampZoom(z + delta)), []);
  const reset = useCallback(() => {
    setZoom(fitZoom);
    setOffset({ x: 0, y: 0 });
  }, [fitZoom]);

  // Keys act only while the overlay is open.
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onClose();
      else if (e.key === "+" || e.key === "=") zoomBy(ZOOM_STEP);
      else if (e.key === "-") zoomBy(-ZOOM_STEP);
      else if (e.key === "0") reset();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose, zoomBy, reset]);

  // The wheel zooms and never scrolls the page; React's wheel handler is passive.
  useEffect(() => {
    const el = content.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      e.preventDefault();
      zoomBy(e.deltaY > 0 ? -ZOOM_STEP : ZOOM_STEP);
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, [host, zoomBy]);

  const percent = Math.round(zoom * 100);
  const overlay = (
    <div className="mermaid-expanded-overlay" data-testid="mermaid-overlay">
      <div className="mermaid-expanded-toolbar">
        <span className="shrink-0 font-semibold">
          {t("mermaid.mermaidDiagram")} ({percent}%)
        </span>
        <span className="mermaid-expanded-hint">{t("mermaid.scrollToZoom")}</span>
        <div className="ml-auto flex shrink-0 items-center gap-1">
          <button
            type="button"
            title={t("mermaid.zoomOut")}
            disabled={zoom <= ZOOM_MIN}
            onClick={() => zoomBy(-ZOOM_STEP)}
          >
            <ZoomOutIcon />
          </button>
          <button type="button" title={t("mermaid.resetZoom")} onClick={reset}>
            {percent}%
          </button>
          <button
            type="button"
            title={t("mermaid.zoomIn")}
            disabled={zoom >= ZOOM_MAX}
            onClick={() => zoomBy(ZOOM_STEP)}
          >
            <ZoomInIcon />
          </button>
          <span className="mermaid-expanded-rule" />
          <button type="button" title={t("mermaid.closeEsc")} onClick={onClose}>
            <CloseIcon />
          </button>
        </div>
      </div>
      <div
        ref={content}
        className="mermaid-expanded-content"
        onMouseDown={(e) => setDragStart({ x: e.clientX - offset.x, y: e.clientY - offset.y })}
        onMouseMove={(e) => {
          if (dragStart) setOffset({ x: e.clientX - dragStart.x, y: e.clientY - dragStart.y });
        }}
        onMouseUp={() => setDragStart(null)}
        onMouseLeave={() => setDragStart(null)}
      >
        <div
          ref={diagram}
          className="mermaid-expanded-diagram"
          style={{
            transform: `translate(${offset.x}px, ${offset.y}px) scale(${zoom})`,
            transformOrigin: "center center",
            transition: dragStart ? "none" : "transform 0.15s ease-out",
          }}
          dangerouslySetInnerHTML={{ __html: svg }}
        />
      </div>
    </div>
  );
  return (
    <>
      <span ref={anchor} hidden />
      {host && createPortal(overlay, host)}
    </>
  );
}
