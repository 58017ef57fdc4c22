// The large data files of the benchmark, made the same way on every run: a log, a CSV table, a
// JSON document and a text for the code editor.
const LEVELS = ["INFO", "INFO", "INFO", "DEBUG", "WARN", "INFO", "TRACE", "ERROR", "INFO", "DEBUG"];

export function largeLog(lines) {
  const out = [];
  for (let i = 0; i < lines; i++) {
    const level = LEVELS[i % LEVELS.length];
    const ms = String(i % 1000).padStart(3, "0");
    out.push(
      `2026-03-01T12:${String(Math.floor(i / 60000) % 60).padStart(2, "0")}:${String(Math.floor(i / 1000) % 60).padStart(2, "0")}.${ms}Z ${level.padEnd(5)} [worker-${i % 8}] request ${i} handled for /api/items/${i % 977} in ${(i * 7) % 300} ms`,
    );
  }
  return out.join("\n") + "\n";
}

export function largeCsv(rows) {
  const out = ["id,name,email,city,amount,date,status,note"];
  const cities = ["Lisbon", "Oslo", "Quito", "Nairobi", "Hanoi", "Perth", "Lima", "Riga"];
  for (let i = 1; i <= rows; i++) {
    const note = i % 25 === 0 ? `"said ""hello"", then left"` : `order ${i}`;
    out.push(
      `${i},Person ${i},person${i}@example.org,${cities[i % cities.length]},${((i * 37) % 10000) / 100},2026-0${(i % 9) + 1}-1${i % 10},${i % 3 ? "open" : "closed"},${note}`,
    );
  }
  return out.join("\n") + "\n";
}

// A wide export: `columns` columns of short numbers under named headers, one text column in ten.
// The cells are short so that 100,000 rows of 100 columns stay under the largest file read.
export function wideCsv(rows, columns) {
  const header = Array.from({ length: columns }, (_, c) => (c % 10 === 1 ? `label_${c}` : `m${c}`));
  const out = [header.join(",")];
  const words = ["ok", "no", "yes", "low", "high"];
  for (let i = 1; i <= rows; i++) {
    const cells = [];
    for (let c = 0; c < columns; c++)
      cells.push(c === 0 ? i : c % 10 === 1 ? words[(i + c) % words.length] : (i * (c + 7)) % 89);
    out.push(cells.join(","));
  }
  return out.join("\n") + "\n";
}

const jsonItem = (i) => ({
  id: i,
  name: `item ${i}`,
  active: i % 2 === 0,
  price: Math.round(i * 1.37 * 100) / 100,
  tags: ["alpha", "beta", `t${i % 50}`],
  owner: { id: i % 311, email: `owner${i % 311}@example.org`, note: null },
});

export function largeJson(bytes) {
  const items = [];
  let size = 0;
  for (let i = 0; size < bytes; i++) {
    const item = jsonItem(i);
    items.push(item);
    // As written below: indented two levels deeper, each line 4 spaces more, and a comma.
    const written = JSON.stringify(item, null, 2);
    size += written.length + 4 * written.split("\n").length + 2;
  }
  return JSON.stringify({ version: 3, generated: "2026-03-01", items }, null, 2) + "\n";
}

// The same document minified: one line, without a line feed.
export function minifiedJson(bytes) {
  const items = [];
  for (let i = 0, size = 0; size < bytes; i++) {
    items.push(jsonItem(i));
    size += JSON.stringify(items[i]).length + 1;
  }
  return JSON.stringify({ version: 3, generated: "2026-03-01", items });
}

// A minified script: one line of short functions and variables, without a line feed.
export function minifiedBundle(bytes) {
  const parts = [];
  let size = 0;
  for (let i = 0; size < bytes; i++) {
    const part = `function f${i}(a,b){return a<b?"x${i}":b*${i}};var v${i}=f${i}(1,2);`;
    parts.push(part);
    size += part.length;
  }
  return parts.join("");
}

const CODE_LINE = "export const value = compute(alpha, beta) + 42; // a line of ordinary code\n";

export function codeText(bytes) {
  return CODE_LINE.repeat(Math.ceil(bytes / CODE_LINE.length));
}
