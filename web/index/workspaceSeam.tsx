// The workspace's home screen and main layout; AppRoot reaches them only through this file. The
// main layout, with every viewer under it, is a script of its own, fetched once the page is
// ready: start-up reads only what the first screen draws.
import { lazy } from "react";
export { HomeScreen } from "@/workspace/home/HomeScreen";

type LayoutModule = typeof import("@/workspace/layout/MainLayout");

let loading: Promise<LayoutModule> | undefined;
let loaded: LayoutModule | undefined;

/** Fetches the main layout's script, once. */
export function loadMainLayout(): Promise<LayoutModule> {
  loading ??= import("@/workspace/layout/MainLayout").then((m) => (loaded = m));
  return loading;
}

// Once the script is in, `lazy` is given it as a thenable that calls back at once, so the layout's
// first render does not suspend and no empty frame is drawn.
export const MainLayout = lazy(() => {
  if (!loaded) return loadMainLayout().then((m) => ({ default: m.MainLayout }));
  const module = { default: loaded.MainLayout };
  return { then: (resolve: (m: typeof module) => void) => resolve(module) } as Promise<
    typeof module
  >;
});
