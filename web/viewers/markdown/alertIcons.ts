// The alerts step takes five icons from the whole icon set, whose ~1 MB of path data was more
// than half of the Markdown viewer's script and of its worker's. The build hands that step a
// module holding only the icons it names, with their data exactly as the set has it; an
// importer that reaches the set any other way gets the whole set.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Plugin } from "vite";

const SET = "@primer/octicons";
const IMPORTER = /[\\/]rehype-github-alerts[\\/]/;
const VIRTUAL = "\0tavin-alert-icons:";
const LINE_COMMENT = /^[ \t]*\/\/.*$/gm;
const USE = /\bocticons\b(?:\["([\w-]+)"\])?/g;

/**
 * The icons a module names as `octicons["name"]`, having imported the set as `octicons`; null
 * when it uses the set in any other way.
 */
export function namedIcons(code: string): string[] | null {
  const parts = code.replace(LINE_COMMENT, "").split(`import octicons from "${SET}";`);
  if (parts.length !== 2) return null;
  const names = new Set<string>();
  for (const m of parts.join("").matchAll(USE)) {
    if (!m[1]) return null;
    names.add(m[1]);
  }
  return [...names];
}

/** The module that stands for the icon set: the named icons' entries, nothing else. */
export function iconModule(names: string[]): string {
  const require = createRequire(import.meta.url);
  const data = JSON.parse(
    readFileSync(require.resolve(`${SET}/build/data.json`), "utf8"),
  ) as Record<string, unknown>;
  const picked: Record<string, unknown> = {};
  for (const name of names) {
    if (!Object.hasOwn(data, name)) throw new Error(`${SET} has no icon "${name}"`);
    picked[name] = data[name];
  }
  return `export default ${JSON.stringify(picked)};`;
}

export function alertIcons(): Plugin {
  return {
    name: "tavin-alert-icons",
    enforce: "pre",
    resolveId(source, importer) {
      if (source !== SET || !importer || !IMPORTER.test(importer)) return null;
      const names = namedIcons(readFileSync(importer.replace(/[?#].*$/, ""), "utf8"));
      return names ? VIRTUAL + names.join(",") : null;
    },
    load(id) {
      if (!id.startsWith(VIRTUAL)) return null;
      return iconModule(id.slice(VIRTUAL.length).split(",").filter(Boolean));
    },
  };
}
