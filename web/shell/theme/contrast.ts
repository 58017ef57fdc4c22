// WCAG contrast of two colours, and the text colour a filled control of a bundle can use.

function channel(value: number): number {
  const c = value / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

/** Relative luminance of a #rgb, #rrggbb or #rrggbbaa colour (alpha ignored); null otherwise. */
export function luminance(colour: string): number | null {
  let hex = colour.trim().replace(/^#/, "");
  if (/^[0-9a-f]{3}$/i.test(hex)) hex = [...hex].map((c) => c + c).join("");
  if (!/^[0-9a-f]{6}([0-9a-f]{2})?$/i.test(hex)) return null;
  const [r, g, b] = [0, 2, 4].map((i) => channel(parseInt(hex.slice(i, i + 2), 16)));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrastRatio(a: string, b: string): number | null {
  const la = luminance(a);
  const lb = luminance(b);
  if (la === null || lb === null) return null;
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/** Text needs 4.5:1 to be read comfortably. */
export const READABLE_CONTRAST = 4.5;

/**
 * The first candidate readable on `background`, else the one with the most contrast. A bundle's
 * inverse text is meant for its accent, but in several bundles white on a light accent is not.
 */
export function readableOn(background: string, candidates: readonly string[]): string {
  let best = candidates[0]!;
  let bestRatio = -1;
  for (const candidate of [...candidates, "#ffffff", "#000000"]) {
    const ratio = contrastRatio(candidate, background);
    if (ratio === null) continue;
    if (ratio >= READABLE_CONTRAST) return candidate;
    if (ratio > bestRatio) [best, bestRatio] = [candidate, ratio];
  }
  return best;
}

/** The text colour for the bundle's accent-filled buttons. */
export function textOnAccent(ui: {
  accentPrimary: string;
  textInverse: string;
  bgPrimary: string;
  textPrimary: string;
}): string {
  return readableOn(ui.accentPrimary, [ui.textInverse, ui.bgPrimary, ui.textPrimary]);
}
