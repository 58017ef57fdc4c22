// Reading a notebook file: which fields are shown and how each output is drawn.

export type NotebookValue = Record<string, unknown>;

export type ParsedNotebook =
  { ok: true; notebook: NotebookValue } | { ok: false; message: string | null };

function record(value: unknown): NotebookValue | undefined {
  return value !== null && typeof value === "object" && !Array.isArray(value)
    ? (value as NotebookValue)
    : undefined;
}

/** The file's JSON; null JSON fails without a message. */
export function parseNotebook(content: string): ParsedNotebook {
  let value: unknown;
  try {
    value = JSON.parse(content);
  } catch (error) {
    return { ok: false, message: error instanceof Error ? error.message : String(error) };
  }
  if (value === null) return { ok: false, message: null };
  return { ok: true, notebook: value as NotebookValue };
}

/** A text, or a list of texts joined without separator. */
export function joinText(value: unknown): string {
  if (Array.isArray(value))
    return value.map((part) => (typeof part === "string" ? part : String(part))).join("");
  if (typeof value === "string") return value;
  return value === undefined || value === null ? "" : String(value);
}

function nonEmptyText(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

export function notebookLanguage(notebook: NotebookValue): string {
  const metadata = record(notebook.metadata);
  return (
    nonEmptyText(record(metadata?.language_info)?.name) ??
    nonEmptyText(record(metadata?.kernelspec)?.language) ??
    "python"
  );
}

export function kernelLabel(notebook: NotebookValue): string {
  const display = record(record(notebook.metadata)?.kernelspec)?.display_name;
  return typeof display === "string" ? display : notebookLanguage(notebook);
}

/** The cells; a notebook without a list of cells cannot be shown and throws. */
export function notebookCells(notebook: NotebookValue): NotebookValue[] {
  if (!Array.isArray(notebook.cells)) throw new Error("The notebook has no list of cells");
  return notebook.cells.map((cell) => record(cell) ?? {});
}

export type CellKind = "markdown" | "code" | "raw";

export function cellKind(cell: NotebookValue): CellKind {
  return cell.cell_type === "markdown" || cell.cell_type === "code" ? cell.cell_type : "raw";
}

/** The execution count, when the cell stores a number (0 included). */
export function executionCount(cell: NotebookValue): number | null {
  return typeof cell.execution_count === "number" ? cell.execution_count : null;
}

// Only colour and style codes: escape, "[", digits and semicolons, "m".
const COLOUR_CODE = /\u001b\[[\d;]*m/g;

export function stripColourCodes(text: string): string {
  return text.replace(COLOUR_CODE, "");
}

export type OutputView =
  | { kind: "error"; text: string }
  | { kind: "image"; src: string }
  | { kind: "html"; html: string }
  | { kind: "text"; text: string }
  | { kind: "none" };

const IMAGE_TYPES = ["image/png", "image/jpeg"] as const;

/**
 * How one output is drawn, first match wins: an error, an image (PNG before JPEG), HTML, then the
 * stream text or the plain text. SVG is never drawn: it falls back to the plain text.
 */
export function outputView(output: NotebookValue): OutputView {
  if (output.output_type === "error") {
    const traceback = Array.isArray(output.traceback)
      ? output.traceback.map((line) => stripColourCodes(joinText(line))).join("\n")
      : "";
    if (traceback !== "") return { kind: "error", text: traceback };
    return { kind: "error", text: `${joinText(output.ename)}: ${joinText(output.evalue)}` };
  }
  const data = record(output.data) ?? {};
  for (const type of IMAGE_TYPES) {
    if (data[type] !== undefined && data[type] !== null) {
      return { kind: "image", src: `data:${type};base64,${joinText(data[type]).trim()}` };
    }
  }
  if (data["text/html"] !== undefined && data["text/html"] !== null) {
    return { kind: "html", html: joinText(data["text/html"]) };
  }
  if (output.text !== undefined && output.text !== null) {
    return { kind: "text", text: stripColourCodes(joinText(output.text)) };
  }
  if (data["text/plain"] !== undefined && data["text/plain"] !== null) {
    return { kind: "text", text: joinText(data["text/plain"]) };
  }
  return { kind: "none" };
}
