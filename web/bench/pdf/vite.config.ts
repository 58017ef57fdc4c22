// Builds the PDF bench page as the program's page is built (production React, bundled pdf.js).
import { fileURLToPath } from "node:url";
import { mergeConfig } from "vitest/config";
import base from "../../vite.config";

export default mergeConfig(base, {
  build: {
    outDir: process.env.TAVIN_BENCH_OUT,
    emptyOutDir: true,
    rollupOptions: { input: fileURLToPath(new URL("./index.html", import.meta.url)) },
  },
});
