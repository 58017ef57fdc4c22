import { escapeHtml, Fragments } from "../markup/html";
import { renderMath } from "../markup/math";

const ARG = "\\{((?:[^{}]|\\{[^{}]*\\})*)\\}";
const STYLES: readonly [command: string, tag: string][] = [
  ["textbf", "strong"],
  ["textit", "em"],
  ["emph", "em"],
  ["texttt", "code"],
  ["underline", "u"],
];

/**
 * A LaTeX text block as HTML paragraphs. Inline math is set aside first and rendered from its
 * text as written; the rest is escaped before any markup is added, and every tag added is set
 * aside so that no later rule ("~", "--") reads it.
 */
export function renderTexText(content: string): string {
  const fragments = new Fragments();
  let s = Fragments.clean(content).replace(
    /(?<![\\$])\$(?!\$)([^$]+?)\$(?!\$)/g,
    (_, tex: string) => fragments.put(renderMath(tex, false)),
  );
  s = escapeHtml(s);
  for (const [command, tag] of STYLES) {
    const rule = new RegExp(`\\\\${command}${ARG}`, "g");
    s = s.replace(
      rule,
      (_, inner: string) => fragments.put(`<${tag}>`) + inner + fragments.put(`</${tag}>`),
    );
  }
  const br = fragments.put("<br>");
  s = s
    .replace(/\\\\/g, br)
    .replace(/\\newline(?![a-zA-Z])/g, br)
    .replace(/\\noindent(?![a-zA-Z])\s*/g, "")
    .replace(new RegExp("\\\\label" + ARG, "g"), "")
    .replace(new RegExp("\\\\ref" + ARG, "g"), "[ref]")
    .replace(new RegExp("\\\\cite" + ARG, "g"), (_, key: string) => `[${key}]`)
    .replace(/~/g, fragments.put("&nbsp;"))
    .replace(/---/g, "\u2014")
    .replace(/--/g, "\u2013");
  return s
    .split(/\n[ \t]*\n/)
    .map((p) => p.replace(/\n/g, " ").trim())
    .filter((p) => p !== "")
    .map((p) => `<p>${fragments.restore(p)}</p>`)
    .join("");
}
