import { scrollAreaOf, scrollIntoArea } from "./scrollArea";

/** A box whose content is `content` px tall in `height` px, placed `top` px down the window. */
function box(overflowY: string, height: number, content: number, top = 0) {
  const el = document.createElement("div");
  el.style.overflowY = overflowY;
  Object.defineProperty(el, "clientHeight", { value: height });
  Object.defineProperty(el, "scrollHeight", { value: content });
  el.getBoundingClientRect = () => ({ top }) as DOMRect;
  el.scrollTo = vi.fn() as typeof el.scrollTo;
  return el;
}

describe("scrollIntoArea", () => {
  it("moves only the nearest area that really scrolls, never the page's root", () => {
    const page = box("hidden", 800, 1400);
    const area = box("auto", 600, 3000, 77);
    area.scrollTop = 100;
    const wide = box("auto", 40, 40); // a table scrolling sideways: nothing to scroll down
    const target = document.createElement("h2");
    target.getBoundingClientRect = () => ({ top: 717 }) as DOMRect;
    wide.append(target);
    area.append(wide);
    page.append(area);
    document.body.append(page);

    expect(scrollAreaOf(target)).toBe(area);
    scrollIntoArea(target);
    expect(area.scrollTo).toHaveBeenCalledExactlyOnceWith({ top: 740, behavior: "smooth" });
    expect(page.scrollTo).not.toHaveBeenCalled();
    expect(wide.scrollTo).not.toHaveBeenCalled();
    page.remove();
  });

  it("does nothing when no area around the element scrolls", () => {
    const target = document.createElement("p");
    document.body.append(target);
    expect(scrollAreaOf(target)).toBeNull();
    expect(() => scrollIntoArea(target)).not.toThrow();
    target.remove();
  });
});
