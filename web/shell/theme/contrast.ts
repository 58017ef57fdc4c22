// WCAG contrast of two colours, and the text colours a bundle derives from its accent.

function channel(value: number): number {
  const c = value / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

const RGB_FUNCTION =
  /^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?\s*\)$/;

/**
 * The channels of a #rgb, #rrggbb or #rrggbbaa colour, or of an rgb() or rgba() one (as the
 * engine gives computed colours), alpha 0-1 (1 when absent); else null.
 */
function rgba(colour: string): [number, number, number, number] | null {
  const fn = RGB_FUNCTION.exec(colour.trim());
  if (fn) {
    const [r, g, b] = [fn[1], fn[2], fn[3]].map((v) => Math.min(255, Math.max(0, Number(v))));
    const alpha =
      fn[4] === undefined
        ? 1
        : fn[4].endsWith("%")
          ? Number(fn[4].slice(0, -1)) / 100
          : Number(fn[4]);
    return [r!, g!, b!, Math.min(1, alpha)];
  }
  let hex = colour.trim().replace(/^#/, "");
  if (/^[0-9a-f]{3}$/i.test(hex)) hex = [...hex].map((c) => c + c).join("");
  if (!/^[0-9a-f]{6}([0-9a-f]{2})?$/i.test(hex)) return null;
  const [r, g, b] = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const a = hex.length === 8 ? parseInt(hex.slice(6, 8), 16) / 255 : 1;
  return [r!, g!, b!, a];
}

/** Relative luminance of a #rgb, #rrggbb or #rrggbbaa colour (alpha ignored); null otherwise. */
export function luminance(colour: string): number | null {
  const c = rgba(colour);
  if (!c) return null;
  const [r, g, b] = c.slice(0, 3).map(channel);
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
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

// The cards of the theme pickers derive their tones at every render; the answers are kept by
// their colours, so each is worked out once.
const derived = new Map<string, string>();

function remembered(key: string, derive: () => string): string {
  let value = derived.get(key);
  if (value === undefined) {
    if (derived.size >= 512) derived.clear();
    value = derive();
    derived.set(key, value);
  }
  return value;
}

/** The text colour for the bundle's accent-filled buttons. */
export function textOnAccent(ui: {
  accentPrimary: string;
  textInverse: string;
  bgPrimary: string;
  textPrimary: string;
}): string {
  const key = `t|${ui.accentPrimary}|${ui.textInverse}|${ui.bgPrimary}|${ui.textPrimary}`;
  return remembered(key, () =>
    readableOn(ui.accentPrimary, [ui.textInverse, ui.bgPrimary, ui.textPrimary]),
  );
}

function hex(channels: number[]): string {
  return "#" + channels.map((c) => Math.round(c).toString(16).padStart(2, "0")).join("");
}

/** The colour as #rrggbb, or #rrggbbaa when it is not opaque; null when it cannot be read. */
export function hexColour(colour: string): string | null {
  const c = rgba(colour);
  if (!c) return null;
  return c[3] >= 1 ? hex(c.slice(0, 3)) : hex([...c.slice(0, 3), c[3] * 255]);
}

/** `top` (which may carry an alpha pair) painted over the opaque `under`. */
export function over(top: string, under: string): string | null {
  const t = rgba(top);
  const u = rgba(under);
  if (!t || !u) return null;
  return hex([0, 1, 2].map((i) => t[i]! * t[3] + u[i]! * (1 - t[3])));
}

function ratioOf(a: number, b: number): number {
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

/**
 * `colour` moved towards white or black until it reads 4.5:1 on every one of `backgrounds`.
 * Mixing with white or black keeps the hue; the colour is returned as it is when it already reads.
 */
export function readableTone(colour: string, backgrounds: readonly string[]): string {
  const base = rgba(colour);
  // Each background's luminance once, not at every step.
  const grounds = backgrounds.map(luminance).filter((l): l is number => l !== null);
  if (!base || grounds.length === 0) return colour;
  // Lighter on a dark page, darker on a light one.
  const target =
    ratioOf(luminance("#ffffff")!, grounds[0]!) > ratioOf(luminance("#000000")!, grounds[0]!)
      ? 255
      : 0;
  // Each step's channels rounded as its hex text rounds them, so the test reads the colour that
  // is returned without writing and parsing the text at every step.
  const worst = ([r, g, b]: number[]) => {
    const l = 0.2126 * channel(r!) + 0.7152 * channel(g!) + 0.0722 * channel(b!);
    return Math.min(...grounds.map((ground) => ratioOf(l, ground)));
  };
  const mixed = (step: number) =>
    base.slice(0, 3).map((c) => Math.round(c + ((target - c) * step) / 100));
  let tone = mixed(0);
  for (let step = 0; step <= 100 && worst(tone) < READABLE_CONTRAST; step++) tone = mixed(step);
  return hex(tone);
}

/** The accent as a text colour: readable on the panels, hovered rows and active items. */
export function accentText(ui: {
  accentPrimary: string;
  bgPrimary: string;
  bgSecondary: string;
  bgTertiary: string;
  bgHover: string;
  bgActive: string;
}): string {
  const key = `a|${ui.accentPrimary}|${ui.bgPrimary}|${ui.bgSecondary}|${ui.bgTertiary}|${ui.bgHover}|${ui.bgActive}`;
  return remembered(key, () => {
    const grounds = [ui.bgPrimary, ui.bgSecondary, ui.bgTertiary, ui.bgHover];
    const active = [ui.bgPrimary, ui.bgSecondary].map((b) => over(ui.bgActive, b));
    return readableTone(ui.accentPrimary, [...grounds, ...active.filter((b) => b !== null)]);
  });
}
