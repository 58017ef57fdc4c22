// The document and code theme sheets, each its own module loaded on first use. A loader
// resolves to the sheet's CSS text.

export type CssLoader = () => Promise<string>;
export type ThemeSheetKind = "preview" | "code";

type RawModule = { default: string };
const text =
  (load: () => Promise<RawModule>): CssLoader =>
  () =>
    load().then((m) => m.default);

/** The sheets in web/styles/<kind>/, by file name without ".css". */
function folderLoaders(modules: Record<string, () => Promise<string>>): Record<string, CssLoader> {
  const out: Record<string, CssLoader> = {};
  for (const [path, load] of Object.entries(modules)) {
    const id = /([^/]+)\.css$/.exec(path)?.[1];
    if (id) out[id] = load;
  }
  return out;
}

const previewLoaders = folderLoaders(
  import.meta.glob<string>("../../styles/preview/*.css", { query: "?raw", import: "default" }),
);

const ownCodeLoaders = folderLoaders(
  import.meta.glob<string>("../../styles/code/*.css", { query: "?raw", import: "default" }),
);

// Palettes the highlighter package already ships a sheet for.
const atomDark = text(() => import("highlight.js/styles/atom-one-dark.css?raw"));
const atomLight = text(() => import("highlight.js/styles/atom-one-light.css?raw"));
const shippedCodeLoaders: Record<string, CssLoader> = {
  "atom-dark": atomDark,
  "atom-material": atomDark,
  "one-dark": atomDark,
  "atom-light": atomLight,
  "one-light": atomLight,
  vue: atomLight,
  darcula: text(() => import("highlight.js/styles/base16/darcula.css?raw")),
  dark: text(() => import("highlight.js/styles/dark.css?raw")),
  default: text(() => import("highlight.js/styles/default.css?raw")),
  "github-dark": text(() => import("highlight.js/styles/github-dark.css?raw")),
  github: text(() => import("highlight.js/styles/github.css?raw")),
  hopscotch: text(() => import("highlight.js/styles/base16/hopscotch.css?raw")),
  monokai: text(() => import("highlight.js/styles/monokai.css?raw")),
  "solarized-dark": text(() => import("highlight.js/styles/base16/solarized-dark.css?raw")),
  "solarized-light": text(() => import("highlight.js/styles/base16/solarized-light.css?raw")),
  twilight: text(() => import("highlight.js/styles/base16/twilight.css?raw")),
  vs: text(() => import("highlight.js/styles/vs.css?raw")),
};

// Ids that share one sheet of our own.
const sharedOwnCodeSheets: Record<string, string> = { xonokai: "okaidia" };

function codeLoaders(): Record<string, CssLoader> {
  const out: Record<string, CssLoader> = { ...shippedCodeLoaders, ...ownCodeLoaders };
  for (const [id, target] of Object.entries(sharedOwnCodeSheets)) {
    if (ownCodeLoaders[target]) out[id] = ownCodeLoaders[target];
  }
  return out;
}

export const themeCssLoaders: Readonly<
  Record<ThemeSheetKind, Readonly<Record<string, CssLoader>>>
> = { preview: previewLoaders, code: codeLoaders() };

/** The loader of a sheet, or undefined for an unknown id. */
export function findThemeCssLoader(kind: ThemeSheetKind, id: string): CssLoader | undefined {
  const table = themeCssLoaders[kind];
  return Object.prototype.hasOwnProperty.call(table, id) ? table[id] : undefined;
}
