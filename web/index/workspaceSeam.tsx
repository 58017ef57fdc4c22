// SEAM: the workspace's main layout, until it lands in web/workspace/. AppRoot reaches the
// workspace's screens only through this file.
export { HomeScreen } from "@/workspace/home/HomeScreen";

export function MainLayout() {
  return <div className="main-layout-placeholder" style={{ flex: 1 }} />;
}
