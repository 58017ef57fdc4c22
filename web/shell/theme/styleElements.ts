// The engine's style elements in the document head. Text is always set as text, never parsed
// as markup, so custom CSS cannot add elements to the page.

export const UI_THEME_STYLE_ID = "ui-theme-variables";
export const TYPOGRAPHY_STYLE_ID = "typography-variables";
export const PREVIEW_THEME_STYLE_ID = "preview-theme-style";
export const CODE_THEME_STYLE_ID = "code-theme-style";

/** Sets the text of the style element with this id, creating it at the end of the head. */
export function writeStyleElement(id: string, css: string): HTMLStyleElement {
  let el = document.getElementById(id);
  if (!(el instanceof HTMLStyleElement)) {
    el?.remove();
    el = document.createElement("style");
    el.id = id;
    document.head.appendChild(el);
  }
  if (el.textContent !== css) el.textContent = css;
  return el as HTMLStyleElement;
}
