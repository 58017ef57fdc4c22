// The frameless window's bar: drag to move, double press to maximize, and the window buttons.
import { useEffect, useRef, useState, type MouseEvent } from "react";
import { useTranslation } from "react-i18next";
import { getCurrentWindow } from "@/framework/window";
import { AppMark } from "@/shell/AppMark";
import { useDarkMode } from "@/shell/theme";
import { openNewWindow } from "./newWindow";
import { requestWindowClose } from "./closeFlow";

const DOUBLE_PRESS_MS = 300;

export function TitleBar() {
  const { t } = useTranslation();
  const dark = useDarkMode();
  const [maximized, setMaximized] = useState(false);
  // The time of the last press that started a drag.
  const lastDrag = useRef<number | null>(null);

  useEffect(() => {
    let disposed = false;
    let stop: (() => void) | undefined;
    const refresh = () => {
      getCurrentWindow()
        .isMaximized()
        .then((value) => !disposed && setMaximized(value === true))
        .catch(() => {});
    };
    refresh();
    getCurrentWindow()
      .onResized(refresh)
      .then((unlisten) => (disposed ? unlisten() : (stop = unlisten)))
      .catch(() => {});
    return () => {
      disposed = true;
      stop?.();
    };
  }, []);

  const onMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    if ((event.target as Element).closest(".titlebar-controls")) return;
    event.preventDefault();
    const now = Date.now();
    if (lastDrag.current !== null && now - lastDrag.current < DOUBLE_PRESS_MS) {
      lastDrag.current = null;
      void getCurrentWindow().toggleMaximize();
    } else {
      lastDrag.current = now;
      void getCurrentWindow().startDragging();
    }
  };

  return (
    <div className="titlebar" data-testid="titlebar" onMouseDown={onMouseDown}>
      <span className="titlebar-icon" style={{ pointerEvents: "none", opacity: 0.8 }}>
        <AppMark size={16} color={dark ? "#ffffff" : "#040404"} />
      </span>
      <span className="titlebar-title" style={{ pointerEvents: "none" }}>
        Tavin
      </span>
      <div className="titlebar-controls">
        <button
          type="button"
          className="titlebar-btn"
          aria-label={t("titleBar.newWindow")}
          title={t("titleBar.newWindow")}
          onClick={openNewWindow}
        >
          <Icon d="M12 6v12M6 12h12" />
        </button>
        <button
          type="button"
          className="titlebar-btn"
          aria-label={t("titleBar.minimize")}
          onClick={() => void getCurrentWindow().minimize()}
        >
          <Icon d="M6 12h12" />
        </button>
        <button
          type="button"
          className="titlebar-btn"
          aria-label={maximized ? t("titleBar.restore") : t("titleBar.maximize")}
          onClick={() => void getCurrentWindow().toggleMaximize()}
        >
          {maximized ? <Icon d="M8 8h9v9H8zM7 14H6V6h8v1" /> : <Icon d="M6.5 6.5h11v11h-11z" />}
        </button>
        <button
          type="button"
          className="titlebar-btn titlebar-btn-close"
          aria-label={t("titleBar.close")}
          onClick={() => void requestWindowClose()}
        >
          <Icon d="M7 7l10 10M17 7 7 17" />
        </button>
      </div>
    </div>
  );
}

function Icon({ d }: { d: string }) {
  return (
    <svg width="12" height="12" viewBox="0 0 24 24" aria-hidden="true">
      <path d={d} fill="none" stroke="currentColor" strokeWidth="1.8" />
    </svg>
  );
}
