import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { LazyCodeViewer } from "../code/LazyCodeViewer";
import {
  BackgroundButtons,
  previewBackgroundClass,
  stepZoom,
  type PreviewBackground,
} from "../shared/backgrounds";
import { HeaderButton, HeaderDivider, ViewerHeader } from "../shared/ViewerHeader";
import { ViewSwitch } from "../shared/ViewSwitch";
import { svgFrameDocument, svgSizeLabel } from "./svgDocument";

export interface SvgViewerProps {
  content: string;
  fileName: string;
  previewOnly?: boolean;
}

type Mode = "preview" | "split" | "code";

const ZOOM_MIN = 0.1;
const ZOOM_MAX = 5;
const ZOOM_STEP = 0.25;

const previewSize = "h-[min(100vh,600px)] w-[min(100vw,800px)]";
const splitSize = "h-[min(80vh,500px)] w-[min(50vw,600px)]";

/** An SVG file in a frame that runs nothing, with backgrounds and zoom. */
export function SvgViewer({ content, fileName, previewOnly = false }: SvgViewerProps) {
  const { t } = useTranslation("viewers");
  const [mode, setMode] = useState<Mode>("preview");
  const [background, setBackground] = useState<PreviewBackground>("checkerboard");
  const [zoom, setZoom] = useState(1);
  const doc = useMemo(() => svgFrameDocument(content), [content]);
  const size = useMemo(() => svgSizeLabel(content), [content]);

  const frame = (size: string, scale: number) => (
    <iframe
      className={`svg-frame m-auto shrink-0 origin-center border-0 ${size}`}
      style={{ transform: `scale(${scale})` }}
      srcDoc={doc}
      title={fileName}
      // Scripts inside an SVG never run here.
      sandbox=""
    />
  );
  const stage = (size: string, scale: number, bg: PreviewBackground) => (
    <div
      className={`svg-stage flex min-h-0 min-w-0 flex-1 overflow-auto ${previewBackgroundClass[bg]}`}
    >
      {frame(size, scale)}
    </div>
  );

  if (previewOnly) {
    return <div className="svg-viewer flex h-full">{stage(previewSize, 1, "checkerboard")}</div>;
  }

  const source = <LazyCodeViewer content={content} language="xml" fileName={fileName} hideHeader />;
  return (
    <div className="svg-viewer flex h-full min-h-0 flex-col">
      <ViewerHeader label="SVG" fileName={fileName} counts={size ? `(${size})` : undefined}>
        {mode !== "code" && (
          <>
            <BackgroundButtons value={background} onChange={setBackground} />
            <HeaderButton
              glyph
              onClick={() => setZoom((z) => stepZoom(z, -ZOOM_STEP, ZOOM_MIN, ZOOM_MAX))}
            >
              −
            </HeaderButton>
            <span className="w-12 text-center text-xs tabular-nums">{Math.round(zoom * 100)}%</span>
            <HeaderButton
              glyph
              onClick={() => setZoom((z) => stepZoom(z, ZOOM_STEP, ZOOM_MIN, ZOOM_MAX))}
            >
              +
            </HeaderButton>
            <HeaderButton onClick={() => setZoom(1)}>1:1</HeaderButton>
            <HeaderDivider />
          </>
        )}
        <ViewSwitch
          value={mode}
          onChange={setMode}
          options={[
            { value: "preview", label: t("viewers.svg.preview") },
            { value: "split", label: t("viewers.svg.splitView") },
            { value: "code", label: t("viewers.svg.code") },
          ]}
        />
      </ViewerHeader>
      {mode === "preview" && stage(previewSize, zoom, background)}
      {mode === "split" && (
        <div className="flex min-h-0 flex-1">
          <div className="flex min-h-0 w-1/2 min-w-0 flex-col border-r border-[var(--theme-border-primary)]">
            {source}
          </div>
          {stage(splitSize, zoom, background)}
        </div>
      )}
      {mode === "code" && <div className="flex min-h-0 flex-1 flex-col">{source}</div>}
    </div>
  );
}
