// The frameless window's bar: drag to move, double press to maximize, and the window buttons.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { getCurrentWindow } from "@/framework/window";
import { AppMark } from "@/shell/AppMark";
import { useDarkMode } from "@/shell/theme";
import { useWindowDrag } from "@/shell/windowDrag";
import { openNewWindow } from "./newWindow";
import { requestWindowClose } from "./closeFlow";

export function TitleBar() {
  const { t } = useTranslation();
  const dark = useDarkMode();
  const [maximized, setMaximized] = useState(false);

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

  const onMouseDown = useWindowDrag({
    ignore: (target) => target.closest(".titlebar-controls") !== null,
    settle: (result) => void result,
  });

  return (
    <div className="titlebar" data-testid="titlebar" onMouseDown={onMouseDown}>
      <span className="titlebar-icon pointer-events-none opacity-80">
        <AppMark size={16} color={dark ? "#ffffff" : "#040404"} />
      </span>
      <span className="titlebar-title pointer-events-none">Tavin</span>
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

// The glyphs span 6..18 of the 24-unit grid: the view box frames that span at one unit per
// pixel, so they draw 10 to 12 px wide with whole-pixel strokes, as legible as the bar's title.
function Icon({ d }: { d: string }) {
  return (
    <svg width="16" height="16" viewBox="4 4 16 16" aria-hidden="true">
      <path d={d} fill="none" stroke="currentColor" strokeWidth="2" />
    </svg>
  );
}
