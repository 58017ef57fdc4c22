// The positioned menu of the file tree, the tab bar and the viewer: a backdrop that closes it,
// and a list of items kept inside the window.
import { useEffect, useLayoutEffect, useRef, type CSSProperties, type MouseEvent } from "react";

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
        className="context-menu-backdrop"
        style={backdropStyle}
        onClick={onClose}
        onContextMenu={onBackdropContextMenu}
      />
      <div
        ref={menu}
        className="context-menu"
        role="menu"
        style={{ ...menuStyle, left: x, top: y }}
        onContextMenu={(event) => event.preventDefault()}
      >
        {items.map((item, index) =>
          item === "separator" ? (
            <div key={`separator-${index}`} className="context-menu-separator" style={lineStyle} />
          ) : (
            <button
              key={`${index}-${item.label}`}
              type="button"
              role="menuitem"
              aria-disabled={item.disabled ? true : undefined}
              className={itemClass(item)}
              style={{
                ...itemStyle,
                color: item.disabled
                  ? "var(--theme-text-muted)"
                  : item.danger
                    ? "var(--theme-error)"
                    : undefined,
                cursor: item.disabled ? "default" : "pointer",
              }}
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
  let name = "context-menu-item";
  if (item.danger) name += " context-menu-item-danger";
  if (item.disabled) name += " context-menu-item-disabled";
  return name;
}

const backdropStyle: CSSProperties = { position: "fixed", inset: 0, zIndex: 999 };

const menuStyle: CSSProperties = {
  position: "fixed",
  zIndex: 1000,
  minWidth: 200,
  padding: "4px 0",
  borderRadius: 6,
  border: "1px solid var(--theme-border-primary)",
  background: "var(--theme-bg-primary)",
  boxShadow: "0 4px 16px rgba(0, 0, 0, 0.18)",
};

const lineStyle: CSSProperties = {
  height: 1,
  margin: "4px 8px",
  background: "var(--theme-border-secondary)",
};

const itemStyle: CSSProperties = {
  display: "block",
  width: "100%",
  textAlign: "left",
  padding: "6px 12px",
  fontSize: "0.8125rem",
  background: "transparent",
  border: "none",
  color: "var(--theme-text-primary)",
  whiteSpace: "nowrap",
};
