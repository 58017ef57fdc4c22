/** The SVG frame's document: the file's text centred in an otherwise empty page. */
export function svgFrameDocument(svg: string): string {
  return (
    "<!DOCTYPE html><html><head><style>" +
    "body{margin:0;display:flex;align-items:center;justify-content:center;min-height:100vh;overflow:auto;}" +
    "svg{max-width:100%;height:auto;}" +
    "</style></head><body>" +
    svg +
    "</body></html>"
  );
}

const isNumber = (s: string) => s !== "" && Number.isFinite(Number(s));

/**
 * "W x H" from a four-number viewBox, else from the first width and height attributes whose
 * values start with digits (those digits), else null.
 */
export function svgSizeLabel(svg: string): string | null {
  const viewBox = /\bviewBox\s*=\s*(?:"([^"]*)"|'([^']*)')/.exec(svg);
  if (viewBox) {
    const parts = (viewBox[1] ?? viewBox[2] ?? "").trim().split(/[\s,]+/);
    if (parts.length === 4 && parts.every(isNumber)) return `${parts[2]} x ${parts[3]}`;
  }
  const first = (name: string) => {
    const re = new RegExp(`(?<![\\w-])${name}\\s*=\\s*["'](\\d+)`, "g");
    const m = re.exec(svg);
    return m ? m[1] : null;
  };
  const w = first("width");
  const h = first("height");
  return w !== null && h !== null ? `${w} x ${h}` : null;
}
