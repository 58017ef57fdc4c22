import { useEffect, useLayoutEffect, useRef, type DependencyList, type ReactNode } from "react";

/**
 * Hands a viewer's header controls to the content panel while the viewer sits in the preview
 * pane, and withdraws them (null) when it goes away. The fragment is rebuilt only when `deps`
 * change, so a panel that stores it does not re-render the viewer in a loop; the callback is
 * read through a ref, so an inline arrow from the panel does not re-trigger it either.
 */
export function useToolbarControls(
  onToolbarControls: ((controls: ReactNode | null) => void) | undefined,
  enabled: boolean,
  build: () => ReactNode,
  deps: DependencyList,
): void {
  const callback = useRef(onToolbarControls);
  const buildRef = useRef(build);
  useLayoutEffect(() => {
    callback.current = onToolbarControls;
    buildRef.current = build;
  });

  const active = enabled && onToolbarControls !== undefined;

  useEffect(() => {
    if (active) callback.current?.(buildRef.current());
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the caller's list, as useMemo takes one
  }, [active, ...deps]);

  useEffect(() => {
    if (!active) return;
    return () => callback.current?.(null);
  }, [active]);
}
