// The icon colour presets: nine colours for the file tree's folders, chevrons and the six file
// categories. A bundle names one preset; a customisation may pick another and override colours.

export const ICON_COLOR_KEYS = [
  "folder",
  "folderOpen",
  "chevron",
  "markdown",
  "code",
  "config",
  "data",
  "image",
  "text",
] as const;

export type IconColorKey = (typeof ICON_COLOR_KEYS)[number];
export type IconColors = Record<IconColorKey, string>;

export interface IconColorPreset {
  id: string;
  name: string;
  colors: IconColors;
}

function preset(id: string, name: string, values: string): IconColorPreset {
  const parts = values.split(" ");
  const colors = {} as IconColors;
  ICON_COLOR_KEYS.forEach((key, i) => (colors[key] = parts[i]));
  return { id, name, colors };
}

// Colours in ICON_COLOR_KEYS order.
export const iconColorPresets: readonly IconColorPreset[] = [
  preset(
    "github-dark",
    "GitHub Dark",
    "#e3b341 #f0c74b #8b949e #58a6ff #3fb950 #d29922 #bc8cff #f78166 #8b949e",
  ),
  preset(
    "github-light",
    "GitHub Light",
    "#9a6700 #b07d09 #656d76 #0969da #1a7f37 #9a6700 #8250df #cf222e #656d76",
  ),
  preset(
    "dracula",
    "Dracula",
    "#f1fa8c #f4fb9e #6272a4 #bd93f9 #50fa7b #ffb86c #ff79c6 #8be9fd #6272a4",
  ),
  preset(
    "monokai",
    "Monokai",
    "#e6db74 #eee18a #75715e #66d9ef #a6e22e #fd971f #ae81ff #f92672 #75715e",
  ),
  preset(
    "atom-dark",
    "Atom Dark",
    "#e5c07b #eece8d #5c6370 #61afef #98c379 #d19a66 #c678dd #e06c75 #5c6370",
  ),
  preset(
    "atom-light",
    "Atom Light",
    "#c18401 #d49212 #a0a1a7 #4078f2 #50a14f #986801 #a626a4 #e45649 #a0a1a7",
  ),
  preset(
    "solarized",
    "Solarized",
    "#b58900 #cb9a11 #586e75 #268bd2 #859900 #cb4b16 #6c71c4 #dc322f #586e75",
  ),
  preset(
    "pastel",
    "Pastel",
    "#f0b775 #f5c98a #a0a4b8 #7ab0df #8bc78b #dda15e #b89cd8 #e8888a #a0a4b8",
  ),
  preset(
    "monochrome",
    "Monochrome",
    "#b0b0b0 #c8c8c8 #808080 #d0d0d0 #c0c0c0 #a8a8a8 #b8b8b8 #909090 #808080",
  ),
  preset("nord", "Nord", "#ebcb8b #f0d599 #7b88a1 #88c0d0 #a3be8c #d08770 #b48ead #bf616a #7b88a1"),
  preset(
    "catppuccin",
    "Catppuccin",
    "#f9e2af #fae8be #6c7086 #89b4fa #a6e3a1 #fab387 #cba6f7 #f38ba8 #6c7086",
  ),
  preset(
    "gruvbox",
    "Gruvbox",
    "#fabd2f #fbc843 #7c6f64 #83a598 #b8bb26 #fe8019 #d3869b #fb4934 #7c6f64",
  ),
  preset(
    "tokyo-night",
    "Tokyo Night",
    "#e0af68 #e6bb7c #565f89 #7aa2f7 #9ece6a #ff9e64 #bb9af7 #f7768e #565f89",
  ),
  preset(
    "rose-pine",
    "Rosé Pine",
    "#ea9d34 #eea94d #9893a5 #9ccfd8 #56949f #d7827e #c4a7e7 #b4637a #9893a5",
  ),
  preset(
    "vscode",
    "VS Code",
    "#c09553 #d0a563 #a0a0a0 #007acc #388a34 #bf8803 #af00db #cd3131 #a0a0a0",
  ),
];

export const iconColorPresetOptions: { value: string; label: string }[] = iconColorPresets.map(
  (p) => ({ value: p.id, label: p.name }),
);

export function isIconColorKey(key: string): key is IconColorKey {
  return (ICON_COLOR_KEYS as readonly string[]).includes(key);
}

/**
 * The nine colours of a preset (the first preset's for an unknown id), overlaid with the
 * overrides. Only the nine keys are taken, and an empty override counts as none.
 */
export function iconColorsFor(
  presetId: string,
  overrides?: Readonly<Partial<Record<string, string>>> | null,
): IconColors {
  const base = iconColorPresets.find((p) => p.id === presetId) ?? iconColorPresets[0];
  const colors: IconColors = { ...base.colors };
  if (overrides) {
    for (const key of ICON_COLOR_KEYS) {
      if (!Object.prototype.hasOwnProperty.call(overrides, key)) continue;
      const value = overrides[key];
      if (typeof value === "string" && value !== "") colors[key] = value;
    }
  }
  return colors;
}
