// Release versions as the update notice compares them.

/** The running version; the update check compares against this fixed text. */
export const CURRENT_VERSION = "1.0.2";

function versionNumbers(text: string): number[] {
  const bare = text.startsWith("v") ? text.slice(1) : text;
  return bare.split(".").map((piece) => Number(piece));
}

/**
 * True when the candidate is newer. A piece that is not a number ("3-beta") compares as equal,
 * a missing piece counts as 0, and an empty piece is 0.
 */
export function isNewerVersion(candidate: string, current: string): boolean {
  const a = versionNumbers(candidate);
  const b = versionNumbers(current);
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const x = a[i] ?? 0;
    const y = b[i] ?? 0;
    if (x > y) return true;
    if (x < y) return false;
  }
  return false;
}
