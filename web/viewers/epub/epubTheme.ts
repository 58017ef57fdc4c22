// How a book is dressed and where in it the reader is: plain functions over the page's values.
import type { EpubTocItem } from "../toc/EpubChapterToc";

export interface EpubThemeColours {
  text: string;
  background: string;
  accent: string;
  accentHover: string;
  muted: string;
  border: string;
}

const FALLBACK_COLOURS: EpubThemeColours = {
  text: "#1f2937",
  background: "#ffffff",
  accent: "#0969da",
  accentHover: "#0550ae",
  muted: "#6b7280",
  border: "#e5e7eb",
};

const VARIABLES: Record<keyof EpubThemeColours, string> = {
  text: "--theme-text-primary",
  background: "--theme-bg-primary",
  accent: "--theme-accent-text",
  accentHover: "--theme-accent-primary-hover",
  muted: "--theme-text-muted",
  border: "--theme-border-primary",
};

/** The page's current colours, each falling back to its default when the variable is empty. */
export function pageColours(root: Element = document.documentElement): EpubThemeColours {
  const style = getComputedStyle(root);
  const colours = { ...FALLBACK_COLOURS };
  for (const key of Object.keys(VARIABLES) as (keyof EpubThemeColours)[]) {
    const value = style.getPropertyValue(VARIABLES[key]).trim();
    if (value !== "") colours[key] = value;
  }
  return colours;
}

/** The book's default theme: the page's colours and document font. */
export function epubTheme(
  colours: EpubThemeColours,
  fontFamily: string,
  lineHeight: unknown,
): Record<string, Record<string, string>> {
  const height =
    typeof lineHeight === "number" && Number.isFinite(lineHeight) ? String(lineHeight) : "1.6";
  return {
    body: {
      color: colours.text,
      background: colours.background,
      "font-family": fontFamily,
      "line-height": height,
      padding: "0 16px !important",
    },
    a: { color: colours.accent },
    "a:hover": { color: colours.accentHover },
    p: { margin: "0.5em 0" },
    img: { "max-width": "100%", height: "auto" },
    "h1, h2, h3, h4, h5, h6": { color: colours.text },
    blockquote: { color: colours.muted, "border-left": `3px solid ${colours.border}` },
    "code, pre": { color: colours.text, background: colours.background },
  };
}

/** The book's font size for the setting: 16 px is 100 %. */
export function epubFontSize(fontSize: number): string {
  return `${Math.round((fontSize / 16) * 100)}%`;
}

/**
 * The label of the chapter a location lies in: the first entry, depth first, whose href without
 * its "#" fragment is contained in the location's href; "" when none is. A match by containment,
 * so distinct file names matter ("1.xhtml" lies in "11.xhtml").
 */
export function chapterLabel(toc: readonly EpubTocItem[], locationHref: string): string {
  const find = (items: readonly EpubTocItem[]): string | null => {
    for (const item of items) {
      if (locationHref.includes((item.href ?? "").split("#")[0]!)) return (item.label ?? "").trim();
      const inner = item.subitems ? find(item.subitems) : null;
      if (inner !== null) return inner;
    }
    return null;
  };
  return find(toc) ?? "";
}
