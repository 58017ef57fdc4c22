// A horizontally scrolling strip of theme cards with arrow buttons, wheel scrolling and
// keyboard choice.
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useTranslation } from "react-i18next";
import type { ThemeBundle } from "./themeRegistry";
import { ThemeCard } from "./ThemeCard";

export interface ThemePickerProps {
  bundles: readonly ThemeBundle[];
  selectedId: string;
  onSelect: (bundleId: string) => void;
  /**
   * Cards the first render draws, the rest following in a task of their own: a strip at the
   * start shows only its first few, and the rest would hold up the first screen.
   */
  firstCards?: number;
}

/** How far the strip must be from an end for its arrow to show. */
const EDGE = 2;
/** One arrow press scrolls this share of the visible width. */
const PAGE = 0.6;

/** The bundle that Left or Right moves to: none past either end or without a selection. */
export function neighbourBundle(
  bundles: readonly ThemeBundle[],
  selectedId: string,
  step: -1 | 1,
): ThemeBundle | undefined {
  const index = bundles.findIndex((b) => b.id === selectedId);
  return index < 0 ? undefined : bundles[index + step];
}

export function ThemePicker({ bundles, selectedId, onSelect, firstCards }: ThemePickerProps) {
  const { t } = useTranslation("shell");
  const strip = useRef<HTMLDivElement>(null);
  const [canLeft, setCanLeft] = useState(false);
  const [canRight, setCanRight] = useState(false);
  const [allDrawn, setAllDrawn] = useState(firstCards === undefined);
  const drawn = allDrawn ? bundles : bundles.slice(0, firstCards);

  useEffect(() => {
    if (allDrawn) return;
    const timer = setTimeout(() => setAllDrawn(true), 0);
    return () => clearTimeout(timer);
  }, [allDrawn]);

  const updateArrows = useCallback(() => {
    const el = strip.current;
    if (!el) return;
    setCanLeft(el.scrollLeft > EDGE);
    setCanRight(el.scrollWidth - el.clientWidth - el.scrollLeft > EDGE);
  }, []);

  useEffect(() => {
    const el = strip.current;
    if (!el) return;
    updateArrows();
    window.addEventListener("resize", updateArrows);
    const observer = typeof ResizeObserver === "function" ? new ResizeObserver(updateArrows) : null;
    observer?.observe(el);
    return () => {
      window.removeEventListener("resize", updateArrows);
      observer?.disconnect();
    };
  }, [updateArrows, bundles, allDrawn]);

  // React's wheel handlers are passive and cannot keep the page from scrolling.
  useEffect(() => {
    const el = strip.current;
    if (!el) return;
    const onWheel = (e: WheelEvent) => {
      if (Math.abs(e.deltaY) <= Math.abs(e.deltaX)) return;
      e.preventDefault();
      el.scrollLeft += e.deltaY;
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, []);

  const page = (direction: -1 | 1) => {
    const el = strip.current;
    if (el) el.scrollBy({ left: direction * el.clientWidth * PAGE, behavior: "smooth" });
  };

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
    e.preventDefault();
    const next = neighbourBundle(bundles, selectedId, e.key === "ArrowLeft" ? -1 : 1);
    if (!next) return;
    onSelect(next.id);
    const el = strip.current;
    const card = Array.from(el?.querySelectorAll<HTMLElement>("[data-theme-id]") ?? []).find(
      (c) => c.dataset.themeId === next.id,
    );
    if (!el || !card) return;
    card.focus({ preventScroll: true });
    const cardBox = card.getBoundingClientRect();
    const stripBox = el.getBoundingClientRect();
    const offset = cardBox.left + cardBox.width / 2 - (stripBox.left + stripBox.width / 2);
    el.scrollTo({ left: el.scrollLeft + offset, behavior: "smooth" });
  };

  const arrow =
    "absolute top-1/2 z-10 flex h-7 w-7 -translate-y-1/2 items-center justify-center rounded-full border border-[var(--theme-border-primary)] bg-[var(--theme-bg-primary)] text-[var(--theme-text-secondary)] opacity-0 shadow transition-opacity hover:text-[var(--theme-text-primary)] group-hover:opacity-100";

  return (
    <div className="group relative" onKeyDown={onKeyDown}>
      {canLeft && (
        <button
          type="button"
          tabIndex={-1}
          aria-label={t("tabs.scrollLeft")}
          className={`${arrow} left-1`}
          onClick={() => page(-1)}
        >
          <Chevron flip />
        </button>
      )}
      <div ref={strip} className="tab-scroll-subtle flex gap-3 px-1 py-2" onScroll={updateArrows}>
        {drawn.map((b) => (
          <ThemeCard
            key={b.id}
            bundle={b}
            selected={b.id === selectedId}
            onSelect={() => onSelect(b.id)}
          />
        ))}
      </div>
      {canRight && (
        <button
          type="button"
          tabIndex={-1}
          aria-label={t("tabs.scrollRight")}
          className={`${arrow} right-1`}
          onClick={() => page(1)}
        >
          <Chevron />
        </button>
      )}
    </div>
  );
}

function Chevron({ flip = false }: { flip?: boolean }) {
  return (
    <svg
      viewBox="0 0 24 24"
      width="16"
      height="16"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d={flip ? "M15 6l-6 6 6 6" : "M9 6l6 6-6 6"} />
    </svg>
  );
}
