// The document column's measures, from the typography settings' names to CSS lengths.
import type { CSSProperties } from "react";

const MAX_WIDTHS: Record<string, string> = {
  sm: "36rem",
  md: "42rem",
  lg: "56rem",
  xl: "64rem",
  full: "none",
};
const PADDINGS: Record<string, string> = { compact: "0.75rem", normal: "1.5rem", wide: "2.5rem" };
const SPACINGS: Record<string, string> = { compact: "0.5em", normal: "1em", wide: "1.5em" };

export function documentMaxWidth(value: string): string {
  return Object.hasOwn(MAX_WIDTHS, value) ? MAX_WIDTHS[value] : "56rem";
}
export function documentPadding(value: string): string {
  return Object.hasOwn(PADDINGS, value) ? PADDINGS[value] : "1.5rem";
}
export function paragraphSpacing(value: string): string {
  return Object.hasOwn(SPACINGS, value) ? SPACINGS[value] : "1em";
}

/** The scrolling frame around a document: its padding, and its zoom when not 100 %. */
export function documentFrameStyle(padding: string, zoom: number): CSSProperties {
  const frame: CSSProperties = { padding: documentPadding(padding) };
  if (zoom !== 100) frame.zoom = `${zoom}%`;
  return frame;
}
