// The icon style packs of the file tree and the tabs: six 24 x 24 drawings each, all in the
// current colour, so that the caller colours them (the icon colour variables).
import type { ReactElement, ReactNode, SVGProps } from "react";

export interface IconProps extends Omit<SVGProps<SVGSVGElement>, "ref"> {
  /** Width and height; 1em (the surrounding text's size) when not given. */
  size?: number | string;
}

export type IconDrawing = (props: IconProps) => ReactElement;

export const ICON_NAMES = [
  "folder",
  "folderOpen",
  "file",
  "chevron",
  "archive",
  "archiveOpen",
] as const;
export type IconName = (typeof ICON_NAMES)[number];

export interface IconStylePack extends Record<IconName, IconDrawing> {
  id: string;
  name: string;
}

type Style = { filled: true } | { filled: false; strokeWidth: number; round: boolean };

function drawing(style: Style, shapes: ReactNode): IconDrawing {
  const Icon = ({ size = "1em", ...rest }: IconProps) => (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      viewBox="0 0 24 24"
      width={size}
      height={size}
      aria-hidden="true"
      focusable="false"
      {...(style.filled
        ? { fill: "currentColor", stroke: "none" }
        : {
            fill: "none",
            stroke: "currentColor",
            strokeWidth: style.strokeWidth,
            strokeLinecap: style.round ? "round" : "square",
            strokeLinejoin: style.round ? "round" : "miter",
          })}
      {...rest}
    >
      {shapes}
    </svg>
  );
  return Icon;
}

const filled: Style = { filled: true };

// Rounded, solid shapes with a second tone for depth.
const classic: IconStylePack = {
  id: "classic",
  name: "Classic",
  folder: drawing(
    filled,
    <path d="M3 6.5A2.5 2.5 0 0 1 5.5 4h4.09a2 2 0 0 1 1.41.59L12.41 6h6.09A2.5 2.5 0 0 1 21 8.5v9a2.5 2.5 0 0 1-2.5 2.5h-13A2.5 2.5 0 0 1 3 17.5z" />,
  ),
  folderOpen: drawing(
    filled,
    <>
      <path
        opacity="0.6"
        d="M3 6.5A2.5 2.5 0 0 1 5.5 4h4.09a2 2 0 0 1 1.41.59L12.41 6h5.09A2.5 2.5 0 0 1 20 8.5V10H7.2a2 2 0 0 0-1.88 1.32L3 17.8z"
      />
      <path d="M7.2 11h14.1a1 1 0 0 1 .95 1.32l-2.1 6.3A2 2 0 0 1 18.25 20H4a1 1 0 0 1-.94-1.34l2.27-6.35A2 2 0 0 1 7.2 11z" />
    </>,
  ),
  file: drawing(
    filled,
    <>
      <path d="M6.5 2H14v5a1.5 1.5 0 0 0 1.5 1.5H20v11A2.5 2.5 0 0 1 17.5 22h-11A2.5 2.5 0 0 1 4 19.5v-15A2.5 2.5 0 0 1 6.5 2z" />
      <path opacity="0.55" d="M15.5 2.6l3.9 3.9h-3.4a.5.5 0 0 1-.5-.5z" />
    </>,
  ),
  chevron: drawing({ filled: false, strokeWidth: 2.25, round: true }, <path d="M9 6l6 6-6 6" />),
  archive: drawing(
    filled,
    <>
      <rect x="3" y="3" width="18" height="5" rx="1.25" />
      <path
        fillRule="evenodd"
        d="M4.5 9.5h15V19a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2zM9.75 12a.75.75 0 0 0 0 1.5h4.5a.75.75 0 0 0 0-1.5z"
      />
    </>,
  ),
  archiveOpen: drawing(
    filled,
    <>
      <rect
        x="2.6"
        y="2.2"
        width="18"
        height="5"
        rx="1.25"
        opacity="0.6"
        transform="rotate(-10 2.6 7.2)"
      />
      <path
        fillRule="evenodd"
        d="M4.5 9.5h15V19a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2zM9.75 12a.75.75 0 0 0 0 1.5h4.5a.75.75 0 0 0 0-1.5z"
      />
    </>,
  ),
};

// Flat two-tone shapes with tight corners.
const material: IconStylePack = {
  id: "material",
  name: "Material",
  folder: drawing(
    filled,
    <>
      <path opacity="0.7" d="M2 5a1 1 0 0 1 1-1h6.5l2 2H21a1 1 0 0 1 1 1v1.5H2z" />
      <path d="M2 9h20v10a1 1 0 0 1-1 1H3a1 1 0 0 1-1-1z" />
    </>,
  ),
  folderOpen: drawing(
    filled,
    <>
      <path opacity="0.7" d="M2 5a1 1 0 0 1 1-1h6.5l2 2H20a1 1 0 0 1 1 1v2H4.2L2 16z" />
      <path d="M4.8 10H23l-2.75 9.3a1 1 0 0 1-.96.7H1.5z" />
    </>,
  ),
  file: drawing(
    filled,
    <>
      <path d="M5 2h9v5.5h5.5V21a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V3a1 1 0 0 1 1-1z" />
      <path opacity="0.6" d="M15 2l4.5 4.5H15z" />
    </>,
  ),
  chevron: drawing(filled, <path d="M9 6.5v11l7-5.5z" />),
  archive: drawing(
    filled,
    <>
      <path opacity="0.7" d="M3 3h18v4H3z" />
      <path
        fillRule="evenodd"
        d="M4 8h16v12a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1zM11 9v2h2V9zm0 4v2h2v-2z"
      />
    </>,
  ),
  archiveOpen: drawing(
    filled,
    <>
      <path opacity="0.7" d="M2.6 2.6L20.5 1l.35 4-17.9 1.6z" />
      <path
        fillRule="evenodd"
        d="M4 8h16v12a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1zM11 9v2h2V9zm0 4v2h2v-2z"
      />
    </>,
  ),
};

const thin: Style = { filled: false, strokeWidth: 1.5, round: false };

// Thin square-cornered outlines, as in an editor's explorer.
const vscode: IconStylePack = {
  id: "vscode",
  name: "VSCode",
  folder: drawing(thin, <path d="M2.75 5.75h6.5l2 2h10v11.5h-18.5z" />),
  folderOpen: drawing(
    thin,
    <>
      <path d="M2.75 19.25V5.75h6.5l2 2h8v3" />
      <path d="M2.75 19.25l3-8.5h16l-3 8.5z" />
    </>,
  ),
  file: drawing(
    thin,
    <>
      <path d="M5.75 2.75h8.5l4 4v14.5h-12.5z" />
      <path d="M14.25 2.75v4h4" />
    </>,
  ),
  chevron: drawing(thin, <path d="M9.5 6.5l5.5 5.5-5.5 5.5" />),
  archive: drawing(
    thin,
    <>
      <path d="M4.75 2.75h14.5v18.5h-14.5z" />
      <path d="M12 2.75v1.5M12 6.25v1.5M12 9.75v1.5" />
      <path d="M10.5 13.75h3v3h-3z" />
    </>,
  ),
  archiveOpen: drawing(
    thin,
    <>
      <path d="M4.75 7.75h14.5v13.5h-14.5z" />
      <path d="M3.25 7.75l2-4.5h13.5l2 4.5" />
      <path d="M12 7.75v2.5" />
      <path d="M10.5 12.75h3v3h-3z" />
    </>,
  ),
};

const light: Style = { filled: false, strokeWidth: 1.75, round: true };

// As few lines as will still read.
const minimal: IconStylePack = {
  id: "minimal",
  name: "Minimal",
  folder: drawing(light, <path d="M3 19V5h6l2 3h10v11z" />),
  folderOpen: drawing(
    light,
    <>
      <path d="M3 19V5h6l2 3h7v3" />
      <path d="M3 19l3-8h15l-3 8z" />
    </>,
  ),
  file: drawing(light, <path d="M6 3h8l4 4v14H6z" />),
  chevron: drawing({ filled: false, strokeWidth: 2, round: true }, <path d="M10 8l4 4-4 4" />),
  archive: drawing(
    light,
    <>
      <path d="M5 4h14v16H5z" />
      <path d="M12 4v8" />
    </>,
  ),
  archiveOpen: drawing(
    light,
    <>
      <path d="M5 9h14v11H5z" />
      <path d="M5 9l2-5h10l2 5" />
      <path d="M12 9v4" />
    </>,
  ),
};

const bold: Style = { filled: false, strokeWidth: 2, round: true };

// The classic shapes as rounded outlines.
const outlined: IconStylePack = {
  id: "outlined",
  name: "Outlined",
  folder: drawing(
    bold,
    <path d="M4 5h5l2 2h9a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1z" />,
  ),
  folderOpen: drawing(
    bold,
    <>
      <path d="M5 19H4a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1h5l2 2h7a1 1 0 0 1 1 1v3" />
      <path d="M5 19l2.6-7.35A1 1 0 0 1 8.55 11H21a1 1 0 0 1 .95 1.32l-2 6A1 1 0 0 1 19 19z" />
    </>,
  ),
  file: drawing(
    bold,
    <>
      <path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z" />
      <path d="M14 3v5h5" />
    </>,
  ),
  chevron: drawing(bold, <path d="M9 6l6 6-6 6" />),
  archive: drawing(
    bold,
    <>
      <rect x="4" y="3" width="16" height="18" rx="2" />
      <path d="M12 3v1.5M12 7v1.5M12 11v1.5" />
      <rect x="10.5" y="15" width="3" height="3" rx="0.5" />
    </>,
  ),
  archiveOpen: drawing(
    bold,
    <>
      <path d="M4 9h16v10a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2z" />
      <path d="M3 9l2-5h14l2 5" />
      <path d="M12 9v3" />
      <rect x="10.5" y="14.5" width="3" height="3" rx="0.5" />
    </>,
  ),
};

export const iconStylePacks: readonly IconStylePack[] = [
  classic,
  material,
  vscode,
  minimal,
  outlined,
];

export const iconStylePackOptions: { value: string; label: string }[] = iconStylePacks.map((p) => ({
  value: p.id,
  label: p.name,
}));

/** The pack with this id; the classic pack for an unknown one. */
export function getIconStylePack(id: string): IconStylePack {
  return iconStylePacks.find((p) => p.id === id) ?? classic;
}
