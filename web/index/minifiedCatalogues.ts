// The catalogues travel in the main script as the text of their files, parsed when a language is
// first used; a fifth of that text is the files' indentation. The build writes each file's text
// without it, which parses to the same catalogue.
import type { Plugin } from "vite";

const CATALOGUE_TEXT = /\/locales\/[^/]+\/[^/]+\.json\?raw$/;
const TEXT_MODULE = /^export default ("(?:[^"\\]|\\.)*");?\s*$/s;

/** The module of one catalogue's text, with the text written without white space. */
export function minifyCatalogueModule(code: string): string | null {
  const match = TEXT_MODULE.exec(code);
  if (!match) return null;
  let tree: unknown;
  try {
    tree = JSON.parse(JSON.parse(match[1]!) as string);
  } catch {
    return null;
  }
  return `export default ${JSON.stringify(JSON.stringify(tree))};`;
}

export function minifiedCatalogues(): Plugin {
  return {
    name: "tavin-minified-catalogues",
    enforce: "post",
    transform(code, id) {
      if (!CATALOGUE_TEXT.test(id)) return null;
      const minified = minifyCatalogueModule(code);
      return minified === null ? null : { code: minified, map: null };
    },
  };
}
