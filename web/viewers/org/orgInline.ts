import { escapeHtml, Fragments, linkHtml } from "../markup/html";

// Org's own file links ("file:notes.org") name a path beside the document.
function orgTarget(target: string): string {
  const m = /^\s*file:(.*)$/i.exec(target);
  return m && !/^\s*[/~]/.test(m[1]!) ? m[1]! : target;
}

const EMPHASIS: readonly [marker: string, tag: string][] = [
  ["\\*", "strong"],
  ["/", "em"],
  ["_", "u"],
];

/**
 * Org inline markup as HTML, in this order: links, bold, italic, underline, then inline code
 * ("~" or "="). Each rule's result is set aside, so no later rule reads generated markup; the
 * text left over is escaped.
 */
export function renderOrgInline(text: string): string {
  const fragments = new Fragments();
  let s = Fragments.clean(text);
  s = s.replace(/\[\[([^[\]]+)\](?:\[([^[\]]+)\])?\]/g, (_, target: string, label?: string) =>
    fragments.put(linkHtml(orgTarget(target), escapeHtml(label ?? target))),
  );
  for (const [marker, tag] of EMPHASIS) {
    const rule = new RegExp(`(^|\\s)${marker}([^${marker}\\n]+)${marker}(?=[\\s.,;:!?]|$)`, "g");
    s = s.replace(
      rule,
      (_, lead: string, inner: string) =>
        lead + fragments.put(`<${tag}>${escapeHtml(inner)}</${tag}>`),
    );
  }
  for (const rule of [/~([^~\n]+)~/g, /=([^=\n]+)=/g]) {
    s = s.replace(rule, (_, inner: string) => fragments.put(`<code>${escapeHtml(inner)}</code>`));
  }
  return fragments.restore(escapeHtml(s));
}
