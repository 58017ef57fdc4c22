// For page tests of views that draw only part of their document.

/** What a copy of the whole view puts on the clipboard as text; undefined if the view let the
 *  engine copy what is drawn. */
export function copyAll(area: Element): string | undefined {
  document.getSelection()!.selectAllChildren(area);
  const data = new Map<string, string>();
  const copy = new Event("copy", { bubbles: true, cancelable: true });
  Object.defineProperty(copy, "clipboardData", {
    value: { setData: (type: string, value: string) => data.set(type, value) },
  });
  area.dispatchEvent(copy);
  return copy.defaultPrevented ? data.get("text/plain") : undefined;
}
