// The build writes the families the offered font lists name into the page's files, for the
// program to look up before the page starts. A family the page brings a face of itself is left
// out: the web view draws it whatever the machine has.
import type { Plugin } from "vite";
import { offeredFontFamilies } from "./fontStack.js";

export const FONT_FAMILIES_FILE = "font-families.json";

const FACE_FAMILY = /@font-face\s*\{[^}]*?font-family:\s*(?:"([^"]+)"|'([^']+)'|([^;}]+))/g;

/** The family names the style sheets declare faces for, in lower case. */
export function declaredFaceFamilies(css: string): Set<string> {
  const names = new Set<string>();
  for (const m of css.matchAll(FACE_FAMILY)) {
    names.add((m[1] ?? m[2] ?? m[3] ?? "").trim().toLowerCase());
  }
  return names;
}

export function fontFamiliesAsset(): Plugin {
  return {
    name: "tavin-font-families",
    generateBundle(_options, bundle) {
      let css = "";
      for (const file of Object.values(bundle)) {
        if (file.type === "asset" && file.fileName.endsWith(".css")) css += String(file.source);
      }
      const declared = declaredFaceFamilies(css);
      const families = offeredFontFamilies().filter((f) => !declared.has(f.toLowerCase()));
      this.emitFile({
        type: "asset",
        fileName: FONT_FAMILIES_FILE,
        source: JSON.stringify(families),
      });
    },
  };
}
