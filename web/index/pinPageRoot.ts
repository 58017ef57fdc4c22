// Only panes scroll. Anything that moves the page's root anyway (a jump into a clipped box, a
// focus far down a pane) is put back at once, so the title bar and the tabs never leave the window.

function isPageRoot(node: EventTarget | null): node is Element {
  if (!(node instanceof Element)) return false;
  const root = document.getElementById("root");
  return (
    node === document.documentElement ||
    node === document.body ||
    node === root ||
    (root !== null && node.parentElement === root)
  );
}

/** Starts keeping the root's scroll at 0; returns the function that stops it. */
export function pinPageRoot(): () => void {
  const pin = (event: Event) => {
    const target = event.target === document ? document.scrollingElement : event.target;
    if (!isPageRoot(target)) return;
    if (target.scrollTop !== 0) target.scrollTop = 0;
    if (target.scrollLeft !== 0) target.scrollLeft = 0;
  };
  document.addEventListener("scroll", pin, true);
  return () => document.removeEventListener("scroll", pin, true);
}
