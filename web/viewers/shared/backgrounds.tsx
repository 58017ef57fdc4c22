import { useTranslation } from "react-i18next";
import { HeaderButton } from "./ViewerHeader";

export type PreviewBackground = "checkerboard" | "light" | "dark";

/** The classes of the backgrounds an SVG or image preview can sit on (the page's style sheet). */
export const previewBackgroundClass: Record<PreviewBackground, string> = {
  checkerboard: "preview-bg-checkerboard",
  light: "preview-bg-light",
  dark: "preview-bg-dark",
};

const choices: { key: PreviewBackground; glyph: string; tip: string }[] = [
  { key: "checkerboard", glyph: "▦", tip: "viewers.svg.checkerboard" },
  { key: "light", glyph: "◻", tip: "viewers.svg.lightBg" },
  { key: "dark", glyph: "◼", tip: "viewers.svg.darkBg" },
];

export function BackgroundButtons({
  value,
  onChange,
}: {
  value: PreviewBackground;
  onChange: (bg: PreviewBackground) => void;
}) {
  const { t } = useTranslation("viewers");
  return (
    <div className="flex items-center gap-1" role="group">
      {choices.map((c) => (
        <HeaderButton
          key={c.key}
          glyph
          active={value === c.key}
          aria-pressed={value === c.key}
          title={t(c.tip)}
          onClick={() => onChange(c.key)}
        >
          {c.glyph}
        </HeaderButton>
      ))}
    </div>
  );
}

/** Zoom arithmetic shared by the previews: clamped, and rounded so repeated steps stay exact. */
export function stepZoom(zoom: number, delta: number, min: number, max: number): number {
  const next = Math.round((zoom + delta) * 100) / 100;
  return Math.min(max, Math.max(min, next));
}
