// SEAM: the tree's and tabs' six pack icons. The theme engine's `getIconStylePack` replaces the
// stand-in drawings below once it lands; every workspace module takes them from `useIconPack`.
import type { CSSProperties, ReactElement } from "react";
import { useSettingsStore } from "@/shell/stores/settingsStore";

export interface PackIconProps {
  size?: number | string;
  style?: CSSProperties;
}

export type PackIcon = (props: PackIconProps) => ReactElement;

export interface WorkspaceIconPack {
  folder: PackIcon;
  folderOpen: PackIcon;
  file: PackIcon;
  chevron: PackIcon;
  archive: PackIcon;
  archiveOpen: PackIcon;
}

function draw(paths: string[]): PackIcon {
  return function PackSvg({ size = 16, style }: PackIconProps) {
    return (
      <svg
        width={size}
        height={size}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
        style={{ flexShrink: 0, ...style }}
      >
        {paths.map((d) => (
          <path key={d} d={d} />
        ))}
      </svg>
    );
  };
}

const standIn: WorkspaceIconPack = {
  folder: draw(["M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"]),
  folderOpen: draw(["M3 7a2 2 0 0 1 2-2h4l2 2h6a2 2 0 0 1 2 2v1", "M3 19l3-8h15l-3 8z"]),
  file: draw(["M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z", "M14 3v5h5"]),
  chevron: draw(["m9 18 6-6-6-6"]),
  archive: draw(["M4 4h16v5H4z", "M5 9v10a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V9", "M10 13h4"]),
  archiveOpen: draw(["M3 4h18l-2 5H5z", "M5 9v10a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V9", "M10 13h4"]),
};

/** The pack of an `iconStylePack` id; unknown ids fall back to the default pack. */
export function iconPackFor(_id: string): WorkspaceIconPack {
  return standIn;
}

export function useIconPack(): WorkspaceIconPack {
  const id = useSettingsStore((s) => s.iconStylePack);
  return iconPackFor(id);
}
