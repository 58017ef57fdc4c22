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
 * The list without the names this web view never resolves; what it draws is the same. A list
 * made only of such names stays as it is, so it still does what it did.
 */
export function resolvableFontList(list: string): string {
  const parts = entries(list);
  const kept = parts.filter((entry) => !NEVER_RESOLVED.has(unquoted(entry).toLowerCase()));
  if (kept.length === parts.length || kept.length === 0) return list;
  return kept.map((entry) => entry.trim()).join(", ");
}
