export function parseDelimited(text: string, delimiter = ","): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let field = "";
  let inQuotes = false;
  const endField = () => {
    row.push(field.trim());
    field = "";
  };
  const endRow = () => {
    endField();
    rows.push(row);
    row = [];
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
      endField();
    } else if (c === "\n") {
      endRow();
    } else if (c === "\r" && text[i + 1] === "\n") {
      endRow();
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
    endField();
    if (row.some((cell) => cell !== "")) rows.push(row);
  }
  return rows;
}

function quoteCell(cell: string, delimiter: string): string {
  const needsQuotes =
    cell.includes(delimiter) || cell.includes('"') || cell.includes("\n") || cell.includes("\r");
  return needsQuotes ? `"${cell.replaceAll('"', '""')}"` : cell;
}

export function serializeDelimited(rows: string[][], delimiter = ","): string {
  const text = rows
    .map((row) => row.map((cell) => quoteCell(cell, delimiter)).join(delimiter))
    .join("\n");
  // A last row of empty cells would be dropped by the reader unless a line feed follows it.
  const last = rows[rows.length - 1];
  return rows.length >= 2 && last.every((cell) => cell === "") ? `${text}\n` : text;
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
