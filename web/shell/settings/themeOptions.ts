// The choices of the theme customisation form: style sheet ids and diagram themes.

export interface ThemeOption {
  value: string;
  label: string;
}

const o = (value: string, label: string): ThemeOption => ({ value, label });

export const documentThemesDark: ThemeOption[] = [
  o("github-dark", "GitHub Dark"),
  o("atom-dark", "Atom Dark"),
  o("atom-material", "Atom Material"),
  o("one-dark", "One Dark"),
  o("monokai", "Monokai"),
  o("solarized-dark", "Solarized Dark"),
  o("night", "Night"),
  o("vue", "Vue"),
];

export const codeThemesDark: ThemeOption[] = [
  o("github-dark", "GitHub Dark"),
  o("atom-dark", "Atom Dark"),
  o("atom-material", "Atom Material"),
  o("one-dark", "One Dark"),
  o("monokai", "Monokai"),
  o("darcula", "Darcula"),
  o("solarized-dark", "Solarized Dark"),
  o("okaidia", "Okaidia"),
  o("twilight", "Twilight"),
  o("hopscotch", "Hopscotch"),
  o("xonokai", "Xonokai"),
  o("dark", "Dark"),
];

export const documentThemesLight: ThemeOption[] = [
  o("github-light", "GitHub Light"),
  o("github", "GitHub"),
  o("atom-light", "Atom Light"),
  o("one-light", "One Light"),
  o("solarized-light", "Solarized Light"),
  o("gothic", "Gothic"),
  o("medium", "Medium"),
  o("newsprint", "Newsprint"),
  o("none", "None (Minimal)"),
];

export const codeThemesLight: ThemeOption[] = [
  o("github", "GitHub"),
  o("atom-light", "Atom Light"),
  o("one-light", "One Light"),
  o("solarized-light", "Solarized Light"),
  o("vs", "Visual Studio"),
  o("default", "Default"),
  o("coy", "Coy"),
  o("funky", "Funky"),
  o("pen-paper-coffee", "Pen Paper Coffee"),
  o("pojoaque", "Pojoaque"),
  o("vue", "Vue"),
];

export const mermaidThemes: ThemeOption[] = [
  o("default", "Default"),
  o("dark", "Dark"),
  o("forest", "Forest"),
  o("neutral", "Neutral"),
  o("base", "Base"),
];

export function themeOptionsFor(dark: boolean) {
  return {
    documentThemes: dark ? documentThemesDark : documentThemesLight,
    codeThemes: dark ? codeThemesDark : codeThemesLight,
    mermaidThemes,
  };
}
