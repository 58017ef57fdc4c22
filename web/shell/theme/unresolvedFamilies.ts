// The families named by the offered font lists that this machine's web view cannot draw, as the
// program found them before the page's first script ran. Nothing is known where it told nothing
// (unit tests, a browser): then every family counts as drawable.

declare global {
  interface Window {
    readonly __TAVIN_UNRESOLVED_FONTS__?: readonly string[];
  }
}

let known: ReadonlySet<string> | null = null;

/** Lower-case family names; read once, since the program tells them once per start. */
export function unresolvedFamilies(): ReadonlySet<string> {
  if (!known) {
    const told = typeof window === "undefined" ? undefined : window.__TAVIN_UNRESOLVED_FONTS__;
    known = new Set(
      Array.isArray(told)
        ? told.filter((n) => typeof n === "string").map((n) => n.toLowerCase())
        : [],
    );
  }
  return known;
}

/** For tests: forget what was read, so the next call reads the window again. */
export function forgetUnresolvedFamilies(): void {
  known = null;
}
