// SEAM: the sidebar and the collapsed rail's flyout tree, until they land in web/workspace/.
// MainLayout reaches them only through this file.

export function Sidebar() {
  return <div className="sidebar-placeholder h-full" />;
}

export function FlyoutTree() {
  return null;
}
