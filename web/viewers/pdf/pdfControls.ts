// The page and zoom rules of the PDF view, apart from the view.

export const MIN_SCALE = 0.25;
export const MAX_SCALE = 5;
const BUTTON_STEP = 0.25;
const WHEEL_STEP = 0.1;

export function clampPage(page: number, pageCount: number): number {
  return Math.min(Math.max(Math.trunc(page), 1), Math.max(pageCount, 1));
}

/**
 * The page the field's text asks for: the whole number it starts with, clamped; null when it
 * does not start with a number (the field then shows the current page again). A number field
 * reads "" for anything it cannot take.
 */
export function pageFromField(text: string, pageCount: number): number | null {
  const n = Number.parseInt(text.trim(), 10);
  return Number.isNaN(n) ? null : clampPage(n, pageCount);
}

// Hundredths keep repeated wheel steps from drifting (1.2000000000000002).
const settle = (scale: number) =>
  Math.min(MAX_SCALE, Math.max(MIN_SCALE, Math.round(scale * 100) / 100));

export const zoomIn = (scale: number) => settle(scale + BUTTON_STEP);
export const zoomOut = (scale: number) => settle(scale - BUTTON_STEP);

/** Ctrl+wheel: down makes the page smaller. */
export const wheelZoom = (scale: number, deltaY: number) =>
  deltaY === 0 ? scale : settle(scale + (deltaY > 0 ? -WHEEL_STEP : WHEEL_STEP));

export const zoomPercent = (scale: number) => `${Math.round(scale * 100)}%`;

/** Keys typed into a field are the field's, not page turns. */
export function isTextTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return (
    target.isContentEditable ||
    target.tagName === "INPUT" ||
    target.tagName === "TEXTAREA" ||
    target.tagName === "SELECT"
  );
}
