// Synthetic documents of a fixed shape, so every run measures the same work.

/** About 5 MB of JSON with about 100,000 nodes at the default count. */
export function bigJson(count = 14000): string {
  const items = [];
  for (let i = 0; i < count; i++) {
    items.push({
      id: i,
      name: `item-${i}`,
      email: `user${i}@example.org`,
      active: i % 3 === 0,
      score: i * 1.5,
      note: "lorem ipsum dolor sit amet ".repeat(6),
      tags: ["alpha", "beta", `t${i % 17}`],
    });
  }
  return JSON.stringify({ meta: { count: items.length }, items }, null, 2);
}

export function bigCsv(rows = 100000): string {
  const lines = ["id,name,city,amount,flag"];
  for (let i = 0; i < rows; i++)
    lines.push(`${i},name ${i},city ${i % 97},${(i * 7919) % 100000},${i % 2}`);
  return lines.join("\n");
}

export function bigLog(lines = 200000): string {
  const levels = ["INFO", "DEBUG", "WARN", "ERROR", "TRACE"];
  const out = [];
  for (let i = 0; i < lines; i++) {
    out.push(
      `2026-01-01T00:00:${String(i % 60).padStart(2, "0")}Z ${levels[i % 5]} worker-${i % 8} handled request ${i}`,
    );
  }
  return out.join("\n");
}
