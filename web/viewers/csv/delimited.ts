/** Where a row read by `parseDelimited` stands in the text, by character offsets. */
export interface RowSource {
  start: number;
  /** Each cell's raw field: from after the previous delimiter to before the next one. */
  fieldStarts: number[];
  fieldEnds: number[];
  /** The end of the row's text, before its line end. */
  end: number;
  /** After the line end; equal to `end` when the row ends the text. */
  next: number;
}

/** The rows of the text; `sources`, when given, receives where each kept row stands. */
export function parseDelimited(text: string, delimiter = ",", sources?: RowSource[]): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let field = "";
  let inQuotes = false;
  let fieldStart = 0;
  let source: RowSource = { start: 0, fieldStarts: [], fieldEnds: [], end: 0, next: 0 };
  const endField = (at: number) => {
    row.push(field.trim());
    field = "";
    if (sources) {
      source.fieldStarts.push(fieldStart);
      source.fieldEnds.push(at);
    }
    fieldStart = at + 1;
  };
  const endRow = (at: number, next: number) => {
    endField(at);
    rows.push(row);
    row = [];
    if (sources) {
      source.end = at;
      source.next = next;
      sources.push(source);
      source = { start: next, fieldStarts: [], fieldEnds: [], end: 0, next: 0 };
    }
    fieldStart = next;
  };
  const n = text.length;
  for (let i = 0; i < n; i++) {
    const c = text[i];
    if (inQuotes) {
      if (c === '"') {
        if (text[i + 1] === '"') {
          field += '"';
          i++;
        } else {
          inQuotes = false;
        }
      } else {
        // Everything up to the next quote belongs to the field; taken as one slice.
        const next = text.indexOf('"', i);
        const end = next < 0 ? n : next;
        field += text.slice(i, end);
        i = end - 1;
      }
    } else if (c === '"') {
      inQuotes = true;
    } else if (c === delimiter) {
      endField(i);
    } else if (c === "\n") {
      endRow(i, i + 1);
    } else if (c === "\r" && text[i + 1] === "\n") {
      endRow(i, i + 2);
      i++;
    } else {
      // A run of ordinary characters, taken as one slice (a lone carriage return is ordinary).
      let end = i + 1;
      while (end < n) {
        const d = text[end];
        if (d === '"' || d === delimiter || d === "\n" || d === "\r") break;
        end++;
      }
      field += text.slice(i, end);
      i = end - 1;
    }
  }
  if (field !== "" || row.length > 0) {
    endField(n);
    if (row.some((cell) => cell !== "")) {
      rows.push(row);
      if (sources) sources.push({ ...source, end: n, next: n });
    }
  }
  return rows;
}

/** Numbers when both cells read as numbers in full, else locale-aware text order. */
export function compareCells(a: string, b: string): number {
  if (a !== "" && b !== "") {
    const x = Number(a);
    const y = Number(b);
    if (!Number.isNaN(x) && !Number.isNaN(y)) return x - y;
  }
  return a.localeCompare(b);
}
