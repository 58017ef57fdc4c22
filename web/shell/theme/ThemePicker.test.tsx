import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { setLocalisationLanguage } from "@/locales/i18n";
import { themeRegistry } from "./themeRegistry";
import { ThemePicker } from "./ThemePicker";
import { ThemeCard } from "./ThemeCard";

const light = themeRegistry.getByMode("light");

// jsdom does no layout: give the strip a size and a settable scroll position.
function layOut(strip: HTMLElement, scrollWidth: number, clientWidth: number) {
  let left = 0;
  Object.defineProperty(strip, "scrollWidth", { configurable: true, value: scrollWidth });
  Object.defineProperty(strip, "clientWidth", { configurable: true, value: clientWidth });
  Object.defineProperty(strip, "scrollLeft", {
    configurable: true,
    get: () => left,
    set: (v: number) => (left = v),
  });
  strip.scrollTo = vi.fn() as typeof strip.scrollTo;
  strip.scrollBy = vi.fn() as typeof strip.scrollBy;
  return strip;
}

function renderPicker(selectedId: string) {
  const onSelect = vi.fn();
  const view = render(<ThemePicker bundles={light} selectedId={selectedId} onSelect={onSelect} />);
  const strip = view.container.querySelector<HTMLElement>(".tab-scroll-subtle")!;
  const card = (id: string) =>
    view.container.querySelector<HTMLElement>(`[data-theme-id="${id}"]`)!;
  return { ...view, onSelect, strip, card };
}

describe("ThemeCard", () => {
  it("paints the bundle in its own colours and marks the selected one", () => {
    const bundle = themeRegistry.getById("monokai")!;
    const onSelect = vi.fn();
    render(<ThemeCard bundle={bundle} selected onSelect={onSelect} />);
    const button = screen.getByRole("button");
    expect(button.textContent).toBe('Monokaiconst theme = "tavin";ButtonSecondary');
    expect(button.getAttribute("aria-pressed")).toBe("true");
    expect(button.style.background).toBe("rgb(30, 31, 28)");
    expect(screen.getByText('"tavin"').style.color).toBe("rgb(166, 226, 46)");
    // The bundle's inverse text (#272822) reads at 3.9:1 on its pink accent: black is used.
    expect(screen.getByText("Button").style.color).toBe("rgb(0, 0, 0)");
    fireEvent.click(button);
    expect(onSelect).toHaveBeenCalledOnce();
  });

  it("labels its sample buttons in the current language", () => {
    act(() => setLocalisationLanguage("de"));
    try {
      render(<ThemeCard bundle={themeRegistry.getById("monokai")!} selected onSelect={() => {}} />);
      expect(screen.getByRole("button").textContent).toBe(
        'Monokaiconst theme = "tavin";SchaltflächeSekundär',
      );
    } finally {
      act(() => setLocalisationLanguage("en"));
    }
  });
});

describe("ThemePicker", () => {
  it("moves the choice with the arrow keys, without wrapping", () => {
    const first = light[0].id;
    const last = light[light.length - 1].id;
    const a = renderPicker(first);
    fireEvent.keyDown(a.card(first), { key: "ArrowLeft" });
    expect(a.onSelect).not.toHaveBeenCalled();
    a.unmount();

    const b = renderPicker(last);
    fireEvent.keyDown(b.card(last), { key: "ArrowRight" });
    expect(b.onSelect).not.toHaveBeenCalled();
    b.unmount();

    const c = renderPicker("not-in-the-list");
    fireEvent.keyDown(c.card(first), { key: "ArrowRight" });
    expect(c.onSelect).not.toHaveBeenCalled();
  });

  it("focuses the next card without scrolling, then centres it smoothly", () => {
    const { strip, card, onSelect } = renderPicker(light[1].id);
    layOut(strip, 1500, 400).scrollLeft = 100;
    strip.getBoundingClientRect = () => ({ left: 50, width: 400 }) as DOMRect;
    const next = card(light[2].id);
    next.getBoundingClientRect = () => ({ left: 390, width: 150 }) as DOMRect;
    const focus = vi.spyOn(next, "focus");

    fireEvent.keyDown(card(light[1].id), { key: "ArrowRight" });
    expect(onSelect).toHaveBeenCalledWith(light[2].id);
    expect(focus).toHaveBeenCalledWith({ preventScroll: true });
    // Card centre 465, strip centre 250: 215 further right.
    expect(strip.scrollTo).toHaveBeenCalledWith({ left: 315, behavior: "smooth" });
  });

  it("turns a mostly vertical wheel movement into horizontal scrolling", () => {
    const { strip } = renderPicker(light[0].id);
    layOut(strip, 1500, 400);
    const vertical = new WheelEvent("wheel", { deltaY: 40, deltaX: 5, cancelable: true });
    strip.dispatchEvent(vertical);
    expect(vertical.defaultPrevented).toBe(true);
    expect(strip.scrollLeft).toBe(40);
    const sideways = new WheelEvent("wheel", { deltaY: 5, deltaX: 40, cancelable: true });
    strip.dispatchEvent(sideways);
    expect(sideways.defaultPrevented).toBe(false);
    expect(strip.scrollLeft).toBe(40);
  });

  it("shows each arrow only while there is more than 2 pixels to scroll that way", () => {
    const { strip, queryByLabelText } = renderPicker(light[0].id);
    layOut(strip, 1000, 400);
    const at = (left: number) => {
      strip.scrollLeft = left;
      fireEvent.scroll(strip);
      return [!!queryByLabelText("Scroll left"), !!queryByLabelText("Scroll right")];
    };
    expect(at(2)).toEqual([false, true]);
    expect(at(3)).toEqual([true, true]);
    expect(at(598)).toEqual([true, false]);
    const left = queryByLabelText("Scroll left")!;
    expect(left.tabIndex).toBe(-1);
    fireEvent.click(left);
    expect(strip.scrollBy).toHaveBeenCalledWith({ left: -240, behavior: "smooth" });
  });

  it("draws the first cards at once and the rest in the next task, then checks the arrows again", async () => {
    const view = render(
      <ThemePicker bundles={light} selectedId={light[0].id} onSelect={() => {}} firstCards={2} />,
    );
    const cards = () =>
      [...view.container.querySelectorAll<HTMLElement>("[data-theme-id]")].map(
        (c) => c.dataset.themeId,
      );
    expect(cards()).toEqual(light.slice(0, 2).map((b) => b.id));
    layOut(view.container.querySelector<HTMLElement>(".tab-scroll-subtle")!, 1000, 400);
    expect(view.queryByLabelText("Scroll right")).toBeNull();
    await waitFor(() => expect(cards()).toEqual(light.map((b) => b.id)));
    await waitFor(() => expect(view.queryByLabelText("Scroll right")).not.toBeNull());
  });
});
