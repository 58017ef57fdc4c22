// Placing the main window at its saved bounds once onboarding is done, and saving them again
// 600 ms after the last resize or move. Only the window "main" does either: a further window
// would otherwise move the main window to its own size and store its own place as main's.
import { useEffect, useRef } from "react";
import { getCurrentWindow } from "@/framework/window";
import { invokeCommand } from "@/shell/invokeCommand";
import { useSettingsStore, type WindowBounds } from "@/shell/stores/settingsStore";
import { isMainWindow } from "@/shell/stores/windowLabel";

export const DEFAULT_WINDOW_WIDTH = 1200;
export const DEFAULT_WINDOW_HEIGHT = 800;
export const MIN_WINDOW_WIDTH = 800;
export const MIN_WINDOW_HEIGHT = 600;
const SAVE_DELAY_MS = 600;
const IGNORE_AFTER_APPLY_MS = 800;

function isWindowBounds(value: unknown): value is WindowBounds {
  if (typeof value !== "object" || value === null) return false;
  const b = value as Record<string, unknown>;
  return (
    ["width", "height", "x", "y"].every((k) => typeof b[k] === "number" && Number.isFinite(b[k])) &&
    typeof b.maximized === "boolean"
  );
}

export function useWindowBounds(onboardingCompleted: boolean): void {
  const applied = useRef(false);
  // Set while our own placement is under way, so its events are not saved back.
  const ignore = useRef(false);

  useEffect(() => {
    if (!onboardingCompleted || applied.current || !isMainWindow()) return;
    applied.current = true;
    ignore.current = true;
    const saved = useSettingsStore.getState().windowBounds;
    invokeCommand("set_window_bounds", {
      width: saved?.width ?? DEFAULT_WINDOW_WIDTH,
      height: saved?.height ?? DEFAULT_WINDOW_HEIGHT,
      center: saved === null,
      maximized: saved?.maximized ?? false,
      minWidth: MIN_WINDOW_WIDTH,
      minHeight: MIN_WINDOW_HEIGHT,
    })
      .catch(() => {})
      .finally(() => {
        setTimeout(() => {
          ignore.current = false;
        }, IGNORE_AFTER_APPLY_MS);
      });
  }, [onboardingCompleted]);

  useEffect(() => {
    if (!onboardingCompleted || !isMainWindow()) return;
    let disposed = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stops: (() => void)[] = [];
    const save = () => {
      invokeCommand("get_window_bounds")
        .then((bounds) => {
          if (isWindowBounds(bounds)) useSettingsStore.getState().setWindowBounds(bounds);
        })
        .catch(() => {});
    };
    const onEvent = () => {
      if (ignore.current) return;
      clearTimeout(timer);
      timer = setTimeout(save, SAVE_DELAY_MS);
    };
    const win = getCurrentWindow();
    for (const subscription of [win.onResized(onEvent), win.onMoved(onEvent)]) {
      subscription.then((stop) => (disposed ? stop() : stops.push(stop))).catch(() => {});
    }
    return () => {
      disposed = true;
      clearTimeout(timer);
      stops.forEach((stop) => stop());
    };
  }, [onboardingCompleted]);
}
