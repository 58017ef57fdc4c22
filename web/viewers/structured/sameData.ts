/** Deep equality of parsed documents, member order included; NaN equals NaN. */
export function sameData(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (a instanceof Date || b instanceof Date) {
    if (!(a instanceof Date && b instanceof Date)) return false;
    if (Number.isNaN(a.getTime()) || Number.isNaN(b.getTime())) {
      return Object.is(a.getTime(), b.getTime());
    }
    // The TOML reader's text form keeps the kind and offset: a local date is not midnight UTC.
    return a.toISOString() === b.toISOString();
  }
  if (a === null || b === null || typeof a !== "object" || typeof b !== "object") return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  const keysB = Object.keys(b);
  if (keysA.length !== keysB.length) return false;
  const ra = a as Record<string, unknown>;
  const rb = b as Record<string, unknown>;
  return keysA.every((key, i) => key === keysB[i] && sameData(ra[key], rb[key]));
}
