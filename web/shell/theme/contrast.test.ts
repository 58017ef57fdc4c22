import { themeRegistry } from "./themeRegistry";
import {
  READABLE_CONTRAST,
  accentText,
  contrastRatio,
  hexColour,
  readableTone,
  textOnAccent,
} from "./contrast";

// The tones every bundle derives, as first worked out: a faster or remembered derivation must
// give the same colours.
const BUNDLES: [string, string, string][] = [
  ["vscode-light", "#0066ab", "#ffffff"],
  ["github-light", "#0968d8", "#ffffff"],
  ["atom-light", "#016c9a", "#000000"],
  ["solarized-light", "#745800", "#002b36"],
  ["nord-light", "#465f7f", "#000000"],
  ["catppuccin-latte", "#3f4a8b", "#000000"],
  ["gruvbox-light", "#893c09", "#000000"],
  ["tokyo-night-light", "#2e4a79", "#e1e2e7"],
  ["rose-pine-dawn", "#87524f", "#000000"],
  ["vscode-dark", "#4fa3dc", "#ffffff"],
  ["github-dark", "#58a6ff", "#0d1117"],
  ["atom-dark", "#69bec9", "#282c34"],
  ["solarized-dark", "#ccae4f", "#002b36"],
  ["monokai", "#fc97bb", "#000000"],
  ["dracula", "#caa8fa", "#282a36"],
  ["nord-dark", "#95c7d5", "#2e3440"],
  ["catppuccin-mocha", "#cca7f7", "#1e1e2e"],
  ["gruvbox-dark", "#eaac84", "#000000"],
  ["tokyo-night-dark", "#89acf8", "#1f2335"],
];

describe("derived tones", () => {
  const bundles = [...themeRegistry.getByMode("light"), ...themeRegistry.getByMode("dark")];

  it("covers every bundle", () => {
    expect(bundles.map((b) => b.id).sort()).toEqual(BUNDLES.map(([id]) => id).sort());
  });

  it.each(BUNDLES)("%s: accent text %s, text on accent %s", (id, accent, onAccent) => {
    const ui = bundles.find((b) => b.id === id)!.uiTheme;
    // Twice: the second answer is the remembered one.
    for (let i = 0; i < 2; i++) {
      expect(accentText(ui)).toBe(accent);
      expect(textOnAccent(ui)).toBe(onAccent);
    }
  });

  it("follows a changed colour of the same bundle", () => {
    const ui = { ...bundles[0]!.uiTheme, bgPrimary: "#000000", bgSecondary: "#000000" };
    expect(accentText(ui)).not.toBe(accentText(bundles[0]!.uiTheme));
  });

  it.each<[string, string[], string]>([
    ["#777777", ["#808080"], "#171717"],
    ["#ff0000", ["#ffffff", "#f0f0f0"], "#db0000"],
    ["#3b82f6", ["#1e1e1e", "#252526", "#2d2d30"], "#5694f7"],
    ["#abc", ["#fff", "#000"], "#6d7883"],
    ["not-a-colour", ["#fff"], "not-a-colour"],
    ["#123456", ["bad"], "#123456"],
    ["#ffcc00", ["#ffffff80", "#fafafa"], "#8c7000"],
  ])("readableTone(%s, %j) is %s", (colour, grounds, tone) => {
    expect(readableTone(colour, grounds)).toBe(tone);
  });
});

describe("bundle text colours", () => {
  // Muted text draws line numbers, counts, summaries and hints on the panels; info draws links
  // and numbers in the viewers.
  it.each(themeRegistry.bundles.map((b) => [b.id, b.uiTheme] as const))(
    "%s: primary, secondary, muted and info text read on its panels",
    (_id, ui) => {
      for (const text of [ui.textPrimary, ui.textSecondary, ui.textMuted, ui.info]) {
        for (const ground of [ui.bgPrimary, ui.bgSecondary]) {
          expect(contrastRatio(text, ground)).toBeGreaterThanOrEqual(READABLE_CONTRAST);
        }
      }
    },
  );
});

describe("colour text", () => {
  it.each([
    ["#ABC", "#aabbcc"],
    ["#11223380", "#11223380"],
    ["rgb(255, 0, 0)", "#ff0000"],
    ["rgb(255 0 0 / 50%)", "#ff000080"],
    ["rgba(0, 128, 255, 0.25)", "#0080ff40"],
    ["rgba(300, 0, 0, 1)", "#ff0000"],
    ["red", null],
  ])("reads %j as %j", (colour, hex) => {
    expect(hexColour(colour)).toBe(hex);
  });
});
