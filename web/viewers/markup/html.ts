// Building HTML from document text: escaping, safe link targets and the placeholders that keep
// one rule's markup away from the rules after it.

const ENTITIES: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (c) => ENTITIES[c]!);
}

/** The schemes a document link may carry; anything else is shown as text. */
const LINK_SCHEMES = new Set(["http", "https", "mailto"]);

/**
 * The target as it will be used, or null when it must not become a link: trimmed, without
 * control characters (tabs included, so "java\tscript:" cannot slip by), the scheme in lower
 * case. Only http, https, mailto, "#" anchors and relative paths pass.
 */
export function safeLinkTarget(raw: string): string | null {
  const target = raw.trim().replace(/[\u0000-\u001f\u007f]/g, "");
  if (target === "") return null;
  if (target.startsWith("#")) return target;
  const scheme = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(target);
  if (scheme) {
    const name = scheme[1]!.toLowerCase();
    return LINK_SCHEMES.has(name) ? name + target.slice(name.length) : null;
  }
  // "//host/..." would name another host, not a file beside the document.
  if (target.startsWith("//") || target.startsWith("\\\\")) return null;
  return target;
}

/** An anchor for the target, or the escaped text alone when the target is refused. */
export function linkHtml(target: string, textHtml: string): string {
  const href = safeLinkTarget(target);
  return href === null ? textHtml : `<a href="${escapeHtml(href)}">${textHtml}</a>`;
}

// Placeholders are made of Unicode noncharacters, which no rule matches and no text holds.
const OPEN = "\ufdd0";
const CLOSE = "\ufdd1";
const DIGIT0 = 0xfde0;
const TOKEN = /\ufdd0([\ufde0-\ufde9]+)\ufdd1/g;
const STRAY = /[\ufdd0-\ufdef]/g;

/**
 * Generated fragments set aside while the rules run. `put` returns a token that stands for the
 * fragment in the text; `restore` puts every fragment back (fragments may hold tokens).
 */
export class Fragments {
  private readonly list: string[] = [];

  /** The document text made safe for tokens: a stray noncharacter becomes U+FFFD. */
  static clean(text: string): string {
    return text.replace(STRAY, "\ufffd");
  }

  put(html: string): string {
    const index = String(this.list.length)
      .split("")
      .map((d) => String.fromCharCode(DIGIT0 + Number(d)))
      .join("");
    this.list.push(html);
    return OPEN + index + CLOSE;
  }

  restore(text: string): string {
    let out = text;
    for (let depth = 0; depth < 32 && out.includes(OPEN); depth++) {
      out = out.replace(TOKEN, (_, digits: string) => {
        const n = Number(
          digits
            .split("")
            .map((c) => String(c.charCodeAt(0) - DIGIT0))
            .join(""),
        );
        return this.list[n] ?? "";
      });
    }
    return out;
  }
}

/** True when the text is nothing but one fragment token (a block set aside whole). */
export function isLoneToken(text: string): boolean {
  return /^\ufdd0[\ufde0-\ufde9]+\ufdd1$/.test(text.trim());
}
