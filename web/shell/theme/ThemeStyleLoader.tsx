// Resolves the effective theme (which writes the variables) and loads its document and code
// sheets. Renders nothing.
import { useEffect } from "react";
import { useEffectiveTheme } from "./useEffectiveTheme";
import { findThemeCssLoader, type ThemeSheetKind } from "./themeCssLoaders";
import { rewriteDocumentSheet } from "./documentSheet";
import { CODE_THEME_STYLE_ID, PREVIEW_THEME_STYLE_ID, writeStyleElement } from "./styleElements";

const SHEETS: Record<
  ThemeSheetKind,
  { elementId: string; failure: string; transform: (css: string) => string }
> = {
  preview: {
    elementId: PREVIEW_THEME_STYLE_ID,
    failure: "Failed to load preview theme:",
    transform: rewriteDocumentSheet,
  },
  code: {
    elementId: CODE_THEME_STYLE_ID,
    failure: "Failed to load code theme:",
    transform: (c) => c,
  },
};

/**
 * Loads one sheet into its element. Returns a cancel function: once called, a load still in
 * flight writes nothing, so a slow earlier sheet never replaces a later one. An unknown id
 * loads nothing and a failed load leaves the element as it was.
 */
export function loadThemeSheet(kind: ThemeSheetKind, id: string): () => void {
  const loader = findThemeCssLoader(kind, id);
  if (!loader) return () => {};
  const sheet = SHEETS[kind];
  let cancelled = false;
  loader().then(
    (css) => {
      if (!cancelled) writeStyleElement(sheet.elementId, sheet.transform(css));
    },
    (error: unknown) => console.error(sheet.failure, error),
  );
  return () => {
    cancelled = true;
  };
}

function useThemeSheet(kind: ThemeSheetKind, id: string | undefined): void {
  useEffect(() => (id ? loadThemeSheet(kind, id) : undefined), [kind, id]);
}

export function ThemeStyleLoader(): null {
  const theme = useEffectiveTheme();
  useThemeSheet("preview", theme?.documentTheme);
  useThemeSheet("code", theme?.codeTheme);
  return null;
}
