// Opens a large PDF in the PDF viewer and times its first page beside pdf.js drawing that page
// alone, in the same browser run. Driven by bench/pdf_first_page.mjs; the result lands in
// window.__benchResult.
import "@/locales/i18n";
import { createRoot } from "react-dom/client";
import { pdfjs } from "react-pdf";
import { PdfViewer } from "@/viewers/pdf/PdfViewer";
import { PDF_OPTIONS } from "@/viewers/pdf/pdfjsSetup";

declare global {
  interface Window {
    __benchResult?: unknown;
  }
}

const RUNS = 5;

const frame = () => new Promise<void>((r) => requestAnimationFrame(() => r()));

/** True once the canvas holds ink: a page drawn, not only sized. */
function inked(canvas: HTMLCanvasElement | null): boolean {
  if (!canvas || canvas.width === 0) return false;
  const data = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height).data;
  for (let i = 0; i < data.length; i += 4 * 97) if (data[i]! < 128) return true;
  return false;
}

async function dataUrl(bytes: Uint8Array): Promise<string> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as string);
    reader.readAsDataURL(new Blob([bytes as BlobPart], { type: "application/pdf" }));
  });
}

async function viewerFirstPage(
  src: string,
): Promise<{ ms: number; canvases: number; page150Ms: number }> {
  const host = document.getElementById("root")!;
  const root = createRoot(host);
  const start = performance.now();
  root.render(<PdfViewer src={src} fileName="big.pdf" />);
  while (!inked(host.querySelector("canvas"))) await frame();
  const ms = performance.now() - start;
  const canvases = host.querySelectorAll("canvas").length;
  // Jump far into the document through the page field, as a reader would.
  const field = host.querySelector<HTMLInputElement>("input[type=number]")!;
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")!.set!;
  const jump = performance.now();
  field.focus();
  setValue.call(field, "150");
  field.dispatchEvent(new Event("input", { bubbles: true }));
  field.blur();
  while (
    host.querySelector<HTMLElement>("[data-page-number]")?.dataset.pageNumber !== "150" ||
    !inked(host.querySelector("canvas"))
  )
    await frame();
  const page150Ms = performance.now() - jump;
  root.unmount();
  return { ms, canvases, page150Ms };
}

async function pdfjsFirstPage(bytes: Uint8Array): Promise<number> {
  const start = performance.now();
  const doc = await pdfjs.getDocument({ data: bytes.slice(), ...PDF_OPTIONS }).promise;
  const page = await doc.getPage(1);
  const viewport = page.getViewport({ scale: 1 });
  const canvas = document.createElement("canvas");
  canvas.width = viewport.width;
  canvas.height = viewport.height;
  document.body.appendChild(canvas);
  await page.render({ canvas, canvasContext: canvas.getContext("2d")!, viewport }).promise;
  const ms = performance.now() - start;
  canvas.remove();
  await doc.destroy();
  return ms;
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;

async function main() {
  const url = new URLSearchParams(location.search).get("pdf")!;
  const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
  const src = await dataUrl(bytes);
  const viewer: number[] = [];
  const alone: number[] = [];
  const jumps: number[] = [];
  let canvases = 0;
  for (let i = 0; i < RUNS; i++) {
    const v = await viewerFirstPage(src);
    viewer.push(v.ms);
    jumps.push(v.page150Ms);
    canvases = Math.max(canvases, v.canvases);
    alone.push(await pdfjsFirstPage(bytes));
  }
  window.__benchResult = {
    runs: RUNS,
    viewerFirstPageMs: median(viewer),
    pdfjsAloneFirstPageMs: median(alone),
    viewerJumpToPage150Ms: median(jumps),
    canvasesAfterFirstPage: canvases,
  };
}

main().catch((e: unknown) => {
  window.__benchResult = { error: String(e) };
});
