// A script that loads ahead or on first use, shown without a placeholder: a component reads the
// module (null until it is there) and renders again once it has loaded. Suspense would do, but
// React reveals what replaces a placeholder at the earliest 300 ms after it.
import { useEffect, useState, useSyncExternalStore } from "react";

export interface ModuleLoader<M> {
  /** Starts loading, once; a failed load is tried again on the next call. */
  load(): Promise<M>;
  /**
   * The module, or null until it has loaded; loading it starts here. A failed load is thrown from
   * here, to the error boundary above; a component mounted anew (the boundary's retry) loads
   * again.
   */
  useModule(): M | null;
  isLoaded(): boolean;
}

export function moduleLoader<M>(importModule: () => Promise<M>): ModuleLoader<M> {
  let loaded: M | null = null;
  let loading: Promise<M> | null = null;
  const waiting = new Set<() => void>();

  const load = (): Promise<M> => {
    loading ??= importModule().then(
      (m) => {
        loaded = m;
        for (const notify of waiting) notify();
        return m;
      },
      (error: unknown) => {
        loading = null;
        throw error;
      },
    );
    return loading;
  };
  const subscribe = (notify: () => void) => {
    waiting.add(notify);
    return () => void waiting.delete(notify);
  };
  return {
    load,
    useModule() {
      const m = useSyncExternalStore(subscribe, () => loaded);
      const [failed, setFailed] = useState<{ error: unknown } | null>(null);
      if (!m) load().catch(() => undefined);
      useEffect(() => {
        if (m) return;
        let mounted = true;
        load().catch((error: unknown) => {
          if (mounted) setFailed({ error });
        });
        return () => {
          mounted = false;
        };
      }, [m]);
      if (failed) throw failed.error;
      return m;
    },
    isLoaded: () => loaded !== null,
  };
}
