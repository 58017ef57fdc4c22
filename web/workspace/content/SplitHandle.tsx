// The handle between the editor and the preview of split view.
import { useEffect, type RefObject } from "react";

export const SPLIT_MIN = 0.2;
export const SPLIT_MAX = 0.8;

/** The editor's share for a pointer at `clientX` over a container's box. */
export function splitRatioAt(clientX: number, box: { left: number; width: number }): number {
  if (box.width <= 0) return 0.5;
  return Math.min(SPLIT_MAX, Math.max(SPLIT_MIN, (clientX - box.left) / box.width));
}

/** A drag lasts until the button is released or the pointer leaves the container. */
export function SplitHandle({
  containerRef,
  dragging,
  onDragging,
  onRatio,
}: {
  containerRef: RefObject<HTMLElement | null>;
  dragging: boolean;
  onDragging: (dragging: boolean) => void;
  onRatio: (ratio: number) => void;
}) {
  useEffect(() => {
    const container = containerRef.current;
    if (!dragging || !container) return;
    const move = (e: MouseEvent) =>
      onRatio(splitRatioAt(e.clientX, container.getBoundingClientRect()));
    const end = () => onDragging(false);
    container.addEventListener("mousemove", move);
    container.addEventListener("mouseleave", end);
    window.addEventListener("mouseup", end);
    const { cursor, userSelect } = container.style;
    container.style.cursor = "col-resize";
    container.style.userSelect = "none";
    return () => {
      container.removeEventListener("mousemove", move);
      container.removeEventListener("mouseleave", end);
      window.removeEventListener("mouseup", end);
      container.style.cursor = cursor;
      container.style.userSelect = userSelect;
    };
  }, [dragging, containerRef, onDragging, onRatio]);

  return (
    <div
      role="separator"
      aria-orientation="vertical"
      className={
        "resize-handle split-handle w-px shrink-0 cursor-col-resize transition-colors duration-150 " +
        (dragging
          ? "bg-[var(--theme-accent-primary-hover)]"
          : "bg-[var(--theme-border-primary)] hover:bg-[var(--theme-accent-primary)]")
      }
      onMouseDown={(e) => {
        e.preventDefault();
        onDragging(true);
      }}
    />
  );
}
