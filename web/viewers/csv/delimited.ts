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

/**
 * The rows of a delimited text by where they stand, each read into cells only when asked for, so
 * a table of a hundred thousand rows opens at the cost of finding its line feeds. A line feed
 * outside quotes ends a row (with a carriage return before it); inside quotes it belongs to the
 * cell. Whether a place is inside quotes is the parity of the quotes before it in the row: a doubled
 * quote inside quotes turns the state twice. The delimiter is one character other than a double
 * quote or a line break.
 */
export class DelimitedRows {
  readonly count: number;
  /** Per row: its start, its end before the line end, and where the next row starts. */
  private readonly bounds: Uint32Array;
  private readonly cache = new Map<number, string[]>();

  constructor(
    private readonly text: string,
    private readonly delimiter = ",",
  ) {
    const n = text.length;
    // Written straight into a typed array that doubles when full: a list of numbers copied into
    // one at the end took twice as long for a table of a hundred thousand rows.
    let bounds = new Uint32Array(3 * 1024);
    let used = 0;
    const add = (start: number, end: number, next: number) => {
      if (used + 3 > bounds.length) {
        const grown = new Uint32Array(bounds.length * 2);
        grown.set(bounds);
        bounds = grown;
      }
      bounds[used++] = start;
      bounds[used++] = end;
      bounds[used++] = next;
    };
    let rowStart = 0;
    let inQuotes = false;
    let quote = text.indexOf('"');
    for (let feed = text.indexOf("\n"); feed !== -1; feed = text.indexOf("\n", feed + 1)) {
      for (; quote !== -1 && quote < feed; quote = text.indexOf('"', quote + 1))
        inQuotes = !inQuotes;
      if (inQuotes) continue;
      const end = feed > rowStart && text.charCodeAt(feed - 1) === 13 ? feed - 1 : feed;
      add(rowStart, end, feed + 1);
      rowStart = feed + 1;
    }
    // The text after the last line end is a row only when it holds a non-empty cell.
    if (rowStart < n) {
      const cells = readCells(text, rowStart, n, delimiter);
      if (cells.some((cell) => cell !== "")) {
        add(rowStart, n, n);
        this.cache.set(used / 3 - 1, cells);
      }
    }
    this.bounds = bounds.subarray(0, used);
    this.count = used / 3;
  }

  /** The cells of a row, trimmed; the array is shared, so callers must not change it. */
  cells(row: number): string[] {
    let cells = this.cache.get(row);
    if (cells === undefined) {
      const b = this.bounds;
      cells = readCells(this.text, b[row * 3], b[row * 3 + 1], this.delimiter);
      this.cache.set(row, cells);
    }
    return cells;
  }

  /** Where the row and each of its raw fields stand. */
  source(row: number): RowSource {
    const b = this.bounds;
    const source = { start: b[row * 3], fieldStarts: [], fieldEnds: [], end: b[row * 3 + 1] };
    readCells(this.text, source.start, source.end, this.delimiter, source);
    return { ...source, next: b[row * 3 + 2] };
  }
}

/** The trimmed cells of one row's text (no line feed outside quotes in it). */
function readCells(
  text: string,
  start: number,
  end: number,
  delimiter: string,
  fields?: Pick<RowSource, "fieldStarts" | "fieldEnds">,
): string[] {
  const cells: string[] = [];
  const quote = text.indexOf('"', start);
  if (quote === -1 || quote >= end) {
    // No quotes: the common row, split at once.
    let fieldStart = start;
    for (const raw of text.slice(start, end).split(delimiter)) {
      cells.push(raw.trim());
      fields?.fieldStarts.push(fieldStart);
      fields?.fieldEnds.push(fieldStart + raw.length);
      fieldStart += raw.length + 1;
    }
    return cells;
  }
  let field = "";
  let fieldStart = start;
  let inQuotes = false;
  const endField = (at: number) => {
    cells.push(field.trim());
    fields?.fieldStarts.push(fieldStart);
    fields?.fieldEnds.push(at);
    field = "";
    fieldStart = at + 1;
  };
  for (let i = start; i < end; i++) {
    const c = text[i];
    if (inQuotes) {
      if (c === '"') {
        if (i + 1 < end && text[i + 1] === '"') {
          field += '"';
          i++;
        } else {
          inQuotes = false;
        }
      } else {
        // Everything up to the next quote belongs to the field; taken as one slice.
        const next = text.indexOf('"', i);
        const stop = next < 0 || next > end ? end : next;
        field += text.slice(i, stop);
        i = stop - 1;
      }
    } else if (c === '"') {
      inQuotes = true;
    } else if (c === delimiter) {
      endField(i);
    } else {
      // A run of ordinary characters, taken as one slice.
      let stop = i + 1;
      while (stop < end && text[stop] !== '"' && text[stop] !== delimiter) stop++;
      field += text.slice(i, stop);
      i = stop - 1;
    }
  }
  endField(end);
  return cells;
}

/** The rows of the text; `sources`, when given, receives where each kept row stands. */
export function parseDelimited(text: string, delimiter = ",", sources?: RowSource[]): string[][] {
  const rows = new DelimitedRows(text, delimiter);
  return Array.from({ length: rows.count }, (_, i) => {
    sources?.push(rows.source(i));
    return [...rows.cells(i)];
  });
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
