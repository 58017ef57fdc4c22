import { monoFontOptions, uiFontOptions } from "./fontOptions.js";
import { unresolvedFamilies } from "./unresolvedFamilies.js";

// Names in the default font lists that only Apple's and Chrome's engines resolve. This web view
// hands them to fontconfig as family names, which never match, and it repeats that failed lookup
// for every size and weight the page lays out: at start that was a good part of the first layout.
const NEVER_RESOLVED = new Set([
  "-apple-system",
  "blinkmacsystemfont",
  "ui-sans-serif",
  "ui-serif",
  "ui-monospace",
  "ui-rounded",
]);

// CSS's own family keywords: the web view always has a font for them.
const GENERIC = new Set(["serif", "sans-serif", "monospace", "cursive", "fantasy", "math"]);

// The lists the settings offer. Only these lose the families this machine lacks: a list the user
// typed keeps every name as written.
const OFFERED = new Set([...uiFontOptions, ...monoFontOptions].map((o) => o.value).filter(Boolean));

/** The entries of a CSS font-family list, split at the commas outside quotes. */
function entries(list: string): string[] {
  const out: string[] = [];
  let current = "";
  let quote: string | null = null;
  for (const ch of list) {
    if (quote) {
      if (ch === quote) quote = null;
    } else if (ch === '"' || ch === "'") {
      quote = ch;
    } else if (ch === ",") {
      out.push(current);
      current = "";
      continue;
    }
    current += ch;
  }
  out.push(current);
  return out;
}

function unquoted(entry: string): string {
  const trimmed = entry.trim();
  const first = trimmed[0];
  if ((first === '"' || first === "'") && trimmed.length >= 2 && trimmed.endsWith(first)) {
    return trimmed.slice(1, -1).trim();
  }
  return trimmed;
}

/**
 * The list without the names this web view never resolves; what it draws is the same. Out of an
 * offered list also go the families the program found this machine cannot draw, unless the
 * user's CSS names them (it may bring a face of that name). A list made only of such names stays
 * as it is, so it still does what it did.
 */
export function resolvableFontList(list: string, customCss = ""): string {
  const unresolved = OFFERED.has(list) ? unresolvedFamilies() : null;
  const userCss = customCss.toLowerCase();
  const parts = entries(list);
  const kept = parts.filter((entry) => {
    const name = unquoted(entry).toLowerCase();
    if (NEVER_RESOLVED.has(name)) return false;
    return !(unresolved?.has(name) && !userCss.includes(name));
  });
  if (kept.length === parts.length || kept.length === 0) return list;
  return kept.map((entry) => entry.trim()).join(", ");
}

/**
 * The families the offered lists name, each once, without CSS keywords and the names this web
 * view never resolves: what the program is asked to look up at start.
 */
export function offeredFontFamilies(): string[] {
  const seen = new Map<string, string>();
  for (const list of OFFERED) {
    for (const entry of entries(list)) {
      const name = unquoted(entry);
      const key = name.toLowerCase();
      if (!name || GENERIC.has(key) || NEVER_RESOLVED.has(key) || seen.has(key)) continue;
      seen.set(key, name);
    }
  }
  return [...seen.values()];
}
