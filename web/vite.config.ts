import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { Plugin } from "vite";
import { alertIcons } from "./viewers/markdown/alertIcons.js";
import { minifiedCatalogues } from "./index/minifiedCatalogues.js";
import { fontFamiliesAsset } from "./shell/theme/fontFamiliesAsset.js";

// pdf.js's character maps, standard fonts, image decoders and colour profiles are copied into
// the page build (and served in development), so the PDF viewer never fetches them elsewhere.
const FOLDERS = ["cmaps", "standard_fonts", "wasm", "iccs"];

function pdfjsRoot(): string {
  return dirname(createRequire(import.meta.url).resolve("pdfjs-dist/package.json"));
}

function filesOf(folder: string): string[] {
  return readdirSync(folder).filter((name) => statSync(join(folder, name)).isFile());
}

function pdfjsAssets(): Plugin {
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

// Workers have no DOM: packages that ship a worker entry beside a DOM one get the worker entry.
const WORKER_ENTRIES = ["decode-named-character-reference", "hast-util-from-html-isomorphic"];

function workerEntries(): Plugin {
  return {
    name: "tavin-worker-entries",
    enforce: "pre",
    resolveId(source) {
      return WORKER_ENTRIES.includes(source)
        ? createRequire(import.meta.url).resolve(source)
        : null;
    },
  };
}

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  plugins: [
    react(),
    tailwindcss(),
    pdfjsAssets(),
    alertIcons(),
    minifiedCatalogues(),
    fontFamiliesAsset(),
  ],
  resolve: {
    alias: [
      { find: "@", replacement: fileURLToPath(new URL(".", import.meta.url)) },
      // The parser's own edit batch grows with the square of the document (see editMap.ts).
      {
        find: /^micromark-util-edit-map$/,
        replacement: fileURLToPath(new URL("./viewers/markdown/editMap.ts", import.meta.url)),
      },
      // The syntax trees' walk makes a function and a name for every node (see visitParents.ts).
      {
        find: /^unist-util-visit-parents$/,
        replacement: fileURLToPath(new URL("./viewers/markdown/visitParents.ts", import.meta.url)),
      },
    ],
  },
  worker: { plugins: () => [workerEntries(), alertIcons()] },
  build: {
    outDir: process.env.TAVIN_PAGE_OUT ?? "dist",
    emptyOutDir: true,
    target: "es2022",
    chunkSizeWarningLimit: 4096,
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./vitest.setup.ts"],
    // Style sheets imported as text (the theme sheets) keep their text in tests.
    css: { include: [/[?&]raw\b/] },
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules/**", "dist/**"],
    // Component tests render whole panels; a loaded machine must not turn that into failures.
    testTimeout: 30000,
    hookTimeout: 30000,
  },
});
