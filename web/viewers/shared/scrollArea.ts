// In-document jumps move the document's own scroll area only. The element's own scrollIntoView
// also scrolls every clipped ancestor, the page root included, which pushed the title bar and
// the tabs out of the window.

function scrollsVertically(el: HTMLElement): boolean {
  const { overflowY } = getComputedStyle(el);
  return (overflowY === "auto" || overflowY === "scroll") && el.scrollHeight > el.clientHeight;
}

/** The nearest ancestor of `el` that scrolls vertically, never the page's root or body. */
export function scrollAreaOf(el: Element): HTMLElement | null {
  const doc = el.ownerDocument;
  for (let p = el.parentElement; p; p = p.parentElement) {
    if (p === doc.body || p === doc.documentElement) return null;
    if (scrollsVertically(p)) return p;
  }
  return null;
}

/** Brings `el` to the top of its scroll area, moving that area alone. */
export function scrollIntoArea(el: Element, behavior: ScrollBehavior = "smooth"): void {
  const area = scrollAreaOf(el);
  if (!area) return;
  const top = el.getBoundingClientRect().top - area.getBoundingClientRect().top + area.scrollTop;
  area.scrollTo({ top, behavior });
}
