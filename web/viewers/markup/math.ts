import katex from "katex";
import { escapeHtml } from "./html";

/**
 * LaTeX math as KaTeX HTML. KaTeX keeps its default `trust` (off), so commands that link to or
 * load outside content show as errors; a failure shows the escaped LaTeX in a code element.
 */
export function renderMath(tex: string, displayMode: boolean): string {
  try {
    return katex.renderToString(tex, { displayMode, throwOnError: false });
  } catch {
    return `<code>${escapeHtml(tex)}</code>`;
  }
}
