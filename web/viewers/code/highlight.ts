import hljs from "highlight.js";

export interface Highlighted {
  /** Escaped markup from the highlighter, or null when the text is shown plain. */
  html: string | null;
}

/**
 * Highlights in the given language; a language the highlighter rejects falls back to automatic
 * detection, and a failure there to plain text. No language, or "plaintext", stays plain.
 */
export function highlightCode(content: string, language: string | undefined): Highlighted {
  if (!language || language === "plaintext") return { html: null };
  try {
    // An unknown name throws (after a console message the check spares us).
    if (!hljs.getLanguage(language)) throw new Error(`unknown language ${language}`);
    return { html: hljs.highlight(content, { language }).value };
  } catch {
    try {
      return { html: hljs.highlightAuto(content).value };
    } catch {
      return { html: null };
    }
  }
}
