export interface ScrollbarColours {
  track: string;
  thumb: string;
  thumbHover: string;
}

/** Reads the page's current theme colours for the frame's scrollbars. */
export function readScrollbarColours(): ScrollbarColours {
  const style = getComputedStyle(document.documentElement);
  const read = (name: string) => style.getPropertyValue(name).trim();
  return {
    track: read("--theme-scrollbar-track"),
    thumb: read("--theme-scrollbar-thumb"),
    thumbHover: read("--theme-scrollbar-thumb-hover"),
  };
}

// A colour value can never close the style element it is written into.
const clean = (value: string) => value.replace(/[<>]/g, "");

export function scrollbarStyle(c: ScrollbarColours): string {
  const track = clean(c.track);
  const thumb = clean(c.thumb);
  const hover = clean(c.thumbHover) || thumb;
  // Only the scrollbars follow the theme. The document keeps its own canvas and text colours: a
  // dark theme background under a page's default black text left it unreadable.
  return (
    "<style>" +
    `html{scrollbar-color:${thumb} ${track};}` +
    "::-webkit-scrollbar{width:8px;height:8px;}" +
    `::-webkit-scrollbar-track{background:${track};}` +
    `::-webkit-scrollbar-thumb{background:${thumb};border-radius:9999px;}` +
    `::-webkit-scrollbar-thumb:hover{background:${hover};}` +
    "</style>"
  );
}

/**
 * The HTML frame's document: the file's text with the theme's scrollbar style placed before
 * the first "</head>", else in a new head after the opening html tag, else in front of all.
 * Without a track or thumb colour nothing is added.
 */
export function withScrollbarStyle(html: string, colours: ScrollbarColours): string {
  if (!colours.track || !colours.thumb) return html;
  const style = scrollbarStyle(colours);
  const headEnd = html.search(/<\/head\s*>/i);
  if (headEnd !== -1) return html.slice(0, headEnd) + style + html.slice(headEnd);
  const htmlOpen = /<html(?:\s[^>]*)?>/i.exec(html);
  if (htmlOpen) {
    const at = htmlOpen.index + htmlOpen[0].length;
    return html.slice(0, at) + "<head>" + style + "</head>" + html.slice(at);
  }
  return style + html;
}

/** The sandbox of a document frame: scripts at most, never same-origin, forms or pop-ups. */
export function frameSandbox(allowScripts: boolean): string {
  return allowScripts ? "allow-scripts" : "";
}
