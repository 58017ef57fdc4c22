// SEAM: the workspace's home screen, main layout and session operations, until they land in
// web/workspace/. AppRoot and the title bar reach them only through this file.

export function HomeScreen() {
  return <div className="home-screen-placeholder" style={{ flex: 1 }} />;
}

export function MainLayout() {
  return <div className="main-layout-placeholder" style={{ flex: 1 }} />;
}

/** Reopens the saved tabs of the project at this path. */
export async function restoreSession(_path: string): Promise<void> {}

/** Stores the open tabs of the current project. */
export function saveCurrentSession(): void {}
