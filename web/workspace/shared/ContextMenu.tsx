// The positioned menu of the file tree, the tab bar and the viewer: a backdrop that closes it,
// and a list of items kept inside the window.
import { useEffect, useLayoutEffect, useRef, type MouseEvent } from "react";

export interface ContextMenuAction {
  label: string;
  action: () => void | Promise<void>;
  danger?: boolean;
  disabled?: boolean;
}

export type ContextMenuItem = ContextMenuAction | "separator";

export interface ContextMenuProps {
  x: number;
  y: number;
  items: ContextMenuItem[];
  onClose: () => void;
}

const EDGE_GAP = 4;

/** The top-left corner that keeps a menu of this size 4 px inside the window. */
export function clampMenuPosition(
  x: number,
  y: number,
  width: number,
  height: number,
  windowWidth: number,
  windowHeight: number,
): { left: number; top: number } {
  return {
    left: x + width > windowWidth ? windowWidth - width - EDGE_GAP : x,
    top: y + height > windowHeight ? windowHeight - height - EDGE_GAP : y,
  };
}

export function ContextMenu({ x, y, items, onClose }: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);

  // Placed at the pointer first, then measured and moved back inside the window.
  useLayoutEffect(() => {
    const el = menu.current;
    if (!el) return;
    el.style.left = `${x}px`;
    el.style.top = `${y}px`;
    const rect = el.getBoundingClientRect();
    const { left, top } = clampMenuPosition(
      x,
      y,
      rect.width,
      rect.height,
      window.innerWidth,
      window.innerHeight,
    );
    el.style.left = `${left}px`;
    el.style.top = `${top}px`;
  }, [x, y, items]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose]);

  const onBackdropContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    onClose();
  };

  const run = (item: ContextMenuAction) => {
    if (item.disabled) return;
    try {
      void Promise.resolve(item.action()).catch((error: unknown) => console.error(error));
    } finally {
      onClose();
    }
  };

  return (
    <>
      <div
        className="context-menu-backdrop z-[999]"
        onClick={onClose}
        onContextMenu={onBackdropContextMenu}
      />
      <div
        ref={menu}
        className="context-menu z-[1000] shadow-[0_4px_16px_rgba(0,0,0,0.18)]"
        role="menu"
        style={{ left: x, top: y }}
        onContextMenu={(event) => event.preventDefault()}
      >
        {items.map((item, index) =>
          item === "separator" ? (
            <div key={`separator-${index}`} className="context-menu-separator mx-[8px]" />
          ) : (
            <button
              key={`${index}-${item.label}`}
              type="button"
              role="menuitem"
              aria-disabled={item.disabled ? true : undefined}
              className={itemClass(item)}
              onClick={() => run(item)}
            >
              {item.label}
            </button>
          ),
        )}
      </div>
    </>
  );
}

function itemClass(item: ContextMenuAction): string {
  let name = "context-menu-item block whitespace-nowrap";
  if (item.danger) name += " context-menu-item-danger";
  if (item.disabled) name += " context-menu-item-disabled";
  return name;
}
