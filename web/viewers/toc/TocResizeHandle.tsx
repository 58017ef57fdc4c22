import { useEffect, useState, type RefObject } from "react";

export const TOC_MIN_WIDTH = 180;
export const TOC_MAX_WIDTH = 400;

export function clampTocWidth(px: number): number {
  return Math.min(TOC_MAX_WIDTH, Math.max(TOC_MIN_WIDTH, px));
}

/**
 * The TOC width for a pointer at `clientX`: its distance from the body's left edge when the
 * outline sits on the left, from the right edge when it sits on the right.
 */
export function tocWidthAt(clientX: number, body: DOMRect, side: "left" | "right"): number {
  return clampTocWidth(side === "left" ? clientX - body.left : body.right - clientX);
}

/**
 * The 1 px handle between the outline and the document. A drag lasts until the button is
 * released or the pointer leaves `bodyRef`'s element.
 */
export function TocResizeHandle({
  side,
  bodyRef,
  onWidth,
}: {
  side: "left" | "right";
  bodyRef: RefObject<HTMLElement | null>;
  onWidth: (px: number) => void;
}) {
  const [dragging, setDragging] = useState(false);

  useEffect(() => {
    const body = bodyRef.current;
    if (!dragging || !body) return;
    const move = (e: MouseEvent) =>
      onWidth(tocWidthAt(e.clientX, body.getBoundingClientRect(), side));
    const end = () => setDragging(false);
    body.addEventListener("mousemove", move);
    body.addEventListener("mouseleave", end);
    window.addEventListener("mouseup", end);
    const { cursor, userSelect } = body.style;
    body.style.cursor = "col-resize";
    body.style.userSelect = "none";
    return () => {
      body.removeEventListener("mousemove", move);
      body.removeEventListener("mouseleave", end);
      window.removeEventListener("mouseup", end);
      body.style.cursor = cursor;
      body.style.userSelect = userSelect;
    };
  }, [dragging, bodyRef, side, onWidth]);

  return (
    <div
      role="separator"
      aria-orientation="vertical"
      className={
        "resize-handle w-px shrink-0 cursor-col-resize transition-colors duration-150 " +
        (dragging
          ? "bg-[var(--theme-accent-primary-hover)]"
          : "bg-[var(--theme-border-primary)] hover:bg-[var(--theme-accent-primary)]")
      }
      onMouseDown={(e) => {
        e.preventDefault();
        setDragging(true);
      }}
    />
  );
}
