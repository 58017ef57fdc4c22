// pdf.js runs from our own embedded files: its worker, character maps, standard fonts and image
// decoders are copied into the page build (see vite.config.ts), so nothing is fetched elsewhere.
import { pdfjs } from "react-pdf";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";

pdfjs.GlobalWorkerOptions.workerSrc = new URL(workerUrl, import.meta.url).href;

const asset = (folder: string) =>
  new URL(`${import.meta.env.BASE_URL}${folder}/`, document.baseURI).href;

/** The document options; one object, since a new one reloads the document. */
export const PDF_OPTIONS = {
  cMapUrl: asset("cmaps"),
  cMapPacked: true,
  standardFontDataUrl: asset("standard_fonts"),
  wasmUrl: asset("wasm"),
  iccUrl: asset("iccs"),
  isEvalSupported: false,
} as const;
