const VIEWBOX = /viewBox\s*=\s*(["'])([^"']*)\1/;

/** Widens the first four-number viewBox by `padding` on every side, so strokes are not cut. */
export function padViewBox(svg: string, padding = 10): string {
  const m = VIEWBOX.exec(svg);
  if (!m) return svg;
  const parts = m[2]!.trim().split(/[\s,]+/);
  if (parts.length !== 4) return svg;
  const n = parts.map(Number);
  if (parts.some((p) => p === "") || n.some((v) => !Number.isFinite(v))) return svg;
  const [x, y, w, h] = n as [number, number, number, number];
  const padded = `viewBox=${m[1]}${x - padding} ${y - padding} ${w + 2 * padding} ${h + 2 * padding}${m[1]}`;
  return svg.slice(0, m.index) + padded + svg.slice(m.index + m[0].length);
}

/** Removes what a render left in the page: its container and elements named after its id. */
export function removeRenderLeftovers(renderId: string): void {
  for (const id of [renderId, "d" + renderId, "container-" + renderId]) {
    document.getElementById(id)?.remove();
  }
  const prefixed = new RegExp(`^${renderId}\\D`);
  document.querySelectorAll(`[id^="${renderId}"]`).forEach((el) => {
    if (prefixed.test(el.id)) el.remove();
  });
}

/**
 * The size a diagram is drawn at inline when nothing narrows it: the width mermaid caps it at
 * (its max-width), else its viewBox's, with the viewBox's proportions.
 */
export function naturalSize(svg: SVGSVGElement): { width: number; height: number } | null {
  const box = (svg.getAttribute("viewBox") ?? "")
    .trim()
    .split(/[\s,]+/)
    .map(Number);
  if (box.length !== 4 || box.some((v) => !Number.isFinite(v)) || box[2]! <= 0 || box[3]! <= 0)
    return null;
  const capped = parseFloat(svg.style.maxWidth);
  const width = Number.isFinite(capped) && capped > 0 ? capped : box[2]!;
  return { width, height: (width * box[3]!) / box[2]! };
}
