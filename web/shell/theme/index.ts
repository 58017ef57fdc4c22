// The theme engine's public face.
export * from "./themeRegistry";
export * from "./iconColorPresets";
export * from "./fontOptions";
export { resolvableFontList } from "./fontStack";
export * from "./themeVariables";
export * from "./styleElements";
export * from "./effectiveTheme";
export * from "./documentSheet";
export * from "./themeCssLoaders";
export * from "./monacoTheme";
export { useDarkMode, isDarkMode, systemPrefersDark, applyDarkClass } from "./useDarkMode";
export { useEffectiveTheme, applyThemeColours, applyStoredTheme } from "./useEffectiveTheme";
export { ThemeStyleLoader, loadThemeSheet } from "./ThemeStyleLoader";
export * from "./iconStylePacks";
export { ThemeCard, type ThemeCardProps } from "./ThemeCard";
export { ThemePicker, neighbourBundle, type ThemePickerProps } from "./ThemePicker";
