// SEAM: the workspace's home screen and main layout, until they land in web/workspace/. AppRoot
// reaches them only through this file.

export function HomeScreen() {
  return <div className="home-screen-placeholder" style={{ flex: 1 }} />;
}

export function MainLayout() {
  return <div className="main-layout-placeholder" style={{ flex: 1 }} />;
}
