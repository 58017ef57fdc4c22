// The sidebar's width and whether it is folded to its rail.
import type { AppSlice } from "./appSlice";

export interface LayoutData {
  sidebarWidth: number;
  sidebarCollapsed: boolean;
}

export interface LayoutActions {
  setSidebarWidth: (width: number) => void;
  toggleSidebar: () => void;
}

export function initialLayoutData(): LayoutData {
  return { sidebarWidth: 280, sidebarCollapsed: false };
}

export const createLayoutSlice: AppSlice<LayoutData & LayoutActions> = (set) => ({
  ...initialLayoutData(),

  setSidebarWidth: (sidebarWidth) => set({ sidebarWidth }),
  toggleSidebar: () => set((s) => ({ sidebarCollapsed: !s.sidebarCollapsed })),
});
