import { useEffect, useRef, useState } from "react";
import {
  BackgroundButtons,
  previewBackgroundClass,
  stepZoom,
  type PreviewBackground,
} from "../shared/backgrounds";
import { ImageIcon } from "../shared/icons";
import { HeaderButton } from "../shared/ViewerHeader";

export interface ImageViewerProps {
  /** A data URL of the image. */
  src: string;
  fileName: string;
}

const ZOOM_MIN = 0.1;
const ZOOM_MAX = 5;

/** A raster image with zoom, backgrounds and its natural size. */
export function ImageViewer({ src, fileName }: ImageViewerProps) {
  const [zoom, setZoom] = useState(1);
  const [background, setBackground] = useState<PreviewBackground>("checkerboard");
  const [natural, setNatural] = useState<{ w: number; h: number } | null>(null);
  const [failed, setFailed] = useState(false);
  const stage = useRef<HTMLDivElement>(null);

  // Ctrl (or Command) with the wheel zooms instead of scrolling; React's wheel handler is
  // passive and could not stop the scroll.
  useEffect(() => {
    const el = stage.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      setZoom((z) => stepZoom(z, e.deltaY > 0 ? -0.1 : 0.1, ZOOM_MIN, ZOOM_MAX));
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, [failed]);

  if (failed) {
    return (
      <div className="image-viewer flex h-full flex-col items-center justify-center gap-2 text-[var(--theme-text-muted)]">
        <ImageIcon size={48} />
        <p>Failed to load image</p>
        <p className="text-xs">{fileName}</p>
      </div>
    );
  }

  const limited = zoom <= 1;
  return (
    <div className="image-viewer flex h-full min-h-0 flex-col">
      <div className="flex h-[45px] shrink-0 select-none items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-4 text-sm">
        <span className="min-w-0 truncate font-semibold" title={fileName}>
          {fileName}
        </span>
        {natural && (
          <span className="shrink-0 text-[var(--theme-text-muted)]">
            {natural.w}
            {" x "}
            {natural.h}
            {"px"}
          </span>
        )}
        <div className="ml-auto flex items-center gap-2">
          <BackgroundButtons value={background} onChange={setBackground} />
          <HeaderButton
            glyph
            title="Zoom out"
            onClick={() => setZoom((z) => stepZoom(z, -0.25, ZOOM_MIN, ZOOM_MAX))}
          >
            −
          </HeaderButton>
          <HeaderButton title="Reset zoom" className="w-14 tabular-nums" onClick={() => setZoom(1)}>
            {Math.round(zoom * 100)}%
          </HeaderButton>
          <HeaderButton
            glyph
            title="Zoom in"
            onClick={() => setZoom((z) => stepZoom(z, 0.25, ZOOM_MIN, ZOOM_MAX))}
          >
            +
          </HeaderButton>
        </div>
      </div>
      <div
        ref={stage}
        data-testid="image-stage"
        className={`image-stage flex min-h-0 flex-1 overflow-auto p-8 ${previewBackgroundClass[background]}`}
      >
        <img
          className={`m-auto block origin-center object-contain [transition:transform_0.15s] ${
            limited ? "max-h-full max-w-full" : "max-h-none max-w-none"
          } ${zoom > 2 ? "[image-rendering:pixelated]" : "[image-rendering:auto]"}`}
          src={src}
          alt={fileName}
          draggable={false}
          onLoad={(e) =>
            setNatural({ w: e.currentTarget.naturalWidth, h: e.currentTarget.naturalHeight })
          }
          onError={() => setFailed(true)}
          style={{ transform: `scale(${zoom})` }}
        />
      </div>
    </div>
  );
}
