// What an on-demand part shows while it loads: nothing for a second, so quick loads never flash.
import { useEffect, useState } from "react";

export const LOADING_DELAY_MS = 1000;

/** True once `active` has held for `delayMs`; false again as soon as it ends. */
export function useDelayedFlag(active: boolean, delayMs = LOADING_DELAY_MS): boolean {
  const [late, setLate] = useState(false);
  useEffect(() => {
    if (!active) {
      setLate(false);
      return;
    }
    const timer = setTimeout(() => setLate(true), delayMs);
    return () => clearTimeout(timer);
  }, [active, delayMs]);
  return active && late;
}

export function LoadingPlaceholder() {
  const show = useDelayedFlag(true);
  if (!show) return null;
  return (
    <div className="loading-placeholder flex h-full w-full items-center justify-center text-sm text-[var(--theme-text-muted)]">
      Loading...
    </div>
  );
}
