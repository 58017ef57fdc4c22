// A document theme is written for a whole page (html, body). It is rewritten to style only the
// content areas, and never to paint its own background: the page's colours show through.

export const CONTENT_SCOPES = [".themed-content", ".markdown-preview"] as const;

function skipComment(css: string, i: number): number {
  const end = css.indexOf("*/", i + 2);
  return end < 0 ? css.length : end + 2;
}

function skipString(css: string, i: number): number {
  const quote = css[i];
  let j = i + 1;
  while (j < css.length && css[j] !== quote) j += css[j] === "\\" ? 2 : 1;
  return Math.min(j + 1, css.length);
}

/** The index of the brace that closes the block opened at `open`, or the text's end. */
function closingBrace(css: string, open: number): number {
  let depth = 0;
  let i = open;
  while (i < css.length) {
    const ch = css[i];
    if (ch === "/" && css[i + 1] === "*") {
      i = skipComment(css, i);
      continue;
    }
    if (ch === '"' || ch === "'") {
      i = skipString(css, i);
      continue;
    }
    if (ch === "{") depth++;
    else if (ch === "}" && --depth === 0) return i;
    i++;
  }
  return css.length;
}

function stripComments(text: string): string {
  return text.replace(/\/\*[\s\S]*?(\*\/|$)/g, " ");
}

/** Where a prelude's selector starts, after the white space and comments before it. */
function selectorStart(prelude: string): number {
  const m = /^(\s|\/\*[\s\S]*?\*\/)*/.exec(prelude);
  return m ? m[0].length : 0;
}

/**
 * Removes the style rules for which `drop` holds, looking inside at-rule blocks (media queries)
 * as well. Statements (@import ...;), comments and strings are kept as they are.
 */
export function removeRules(
  css: string,
  drop: (selector: string, body: string) => boolean,
): string {
  let out = "";
  let start = 0;
  let i = 0;
  while (i < css.length) {
    const ch = css[i];
    if (ch === "/" && css[i + 1] === "*") {
      i = skipComment(css, i);
    } else if (ch === '"' || ch === "'") {
      i = skipString(css, i);
    } else if (ch === ";" || ch === "}") {
      i++;
      out += css.slice(start, i);
      start = i;
    } else if (ch === "{") {
      const close = closingBrace(css, i);
      const prelude = css.slice(start, i);
      const body = css.slice(i + 1, close);
      const selector = stripComments(prelude).trim();
      const end = Math.min(close + 1, css.length);
      if (selector.startsWith("@")) {
        out += `${prelude}{${removeRules(body, drop)}${css.slice(close, end)}`;
      } else if (drop(selector, body)) {
        out += prelude.slice(0, selectorStart(prelude));
      } else {
        out += css.slice(start, end);
      }
      i = end;
      start = end;
    } else {
      i++;
    }
  }
  return out + css.slice(start);
}

const CHECKBOX_SELECTOR = /\.task-list-item-checkbox(?![\w-])/;
const TASK_ITEM_SELECTOR = /li\.task-list-item$/;
const LIST_STYLE_NONE = /list-style\s*:[^;}]*\bnone\b/;

/** One scoped copy of a document sheet. */
export function scopeDocumentSheet(css: string, scope: string): string {
  let text = css.replace(/html\s+body/g, scope).replace(/^(body|html)\s*\{/gm, `${scope} {`);
  // Only declarations closed by ";" go; a last one without it stays.
  text = text.replace(/(^|[\s{;])background-color\s*:[^;{}]*;/g, "$1");
  text = removeRules(text, (selector) => CHECKBOX_SELECTOR.test(selector));
  text = removeRules(
    text,
    (selector, body) => TASK_ITEM_SELECTOR.test(selector) && LIST_STYLE_NONE.test(body),
  );
  return text;
}

/** The text of the document-theme element: the copy for themed content, then for Markdown. */
export function rewriteDocumentSheet(css: string): string {
  return CONTENT_SCOPES.map((scope) => scopeDocumentSheet(css, scope)).join("\n\n");
}
