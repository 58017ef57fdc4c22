// Copies pdf.js's character maps, standard fonts, image decoders and colour profiles into the
// page build (and serves them in development), so the PDF viewer never fetches them elsewhere.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { Plugin } from "vite";

const FOLDERS = ["cmaps", "standard_fonts", "wasm", "iccs"];

function pdfjsRoot(): string {
  return dirname(createRequire(import.meta.url).resolve("pdfjs-dist/package.json"));
}

function filesOf(folder: string): string[] {
  return readdirSync(folder).filter((name) => statSync(join(folder, name)).isFile());
}

export function pdfjsAssets(): Plugin {
  return {
    name: "tavin-pdfjs-assets",
    generateBundle() {
      const root = pdfjsRoot();
      for (const folder of FOLDERS) {
        for (const name of filesOf(join(root, folder))) {
          this.emitFile({
            type: "asset",
            fileName: `${folder}/${name}`,
            source: readFileSync(join(root, folder, name)),
          });
        }
      }
    },
    configureServer(server) {
      const root = pdfjsRoot();
      server.middlewares.use((req, res, next) => {
        // Plain file names only: nothing outside the four folders is ever served.
        const m = /^\/([a-z_]+)\/(\w[\w.+-]*)(?:[?#]|$)/.exec(req.url ?? "");
        const file = m && FOLDERS.includes(m[1]!) ? join(root, m[1]!, m[2]!) : null;
        if (!file || !existsSync(file) || !statSync(file).isFile()) return next();
        res.setHeader(
          "Content-Type",
          file.endsWith(".wasm") ? "application/wasm" : "application/octet-stream",
        );
        res.end(readFileSync(file));
      });
    },
  };
}
