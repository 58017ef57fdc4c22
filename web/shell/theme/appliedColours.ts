// The colours the page really uses once the user's CSS has had its say. Custom CSS may set the
// bundle's variables (say, a red `--theme-accent-primary`); the colours derived from them in
// script (the accent as text, the text on the accent) must follow those values, not the bundle's.
import { hexColour } from "./contrast";
import type { UiTheme } from "./themeRegistry";
import { UI_THEME_KEYS, themeVariableName } from "./themeVariables";

/**
 * The bundle's colours as the document root has them now, each as #rrggbb(aa); a value that
 * cannot be read stays the bundle's.
 */
export function appliedUiColours(bundle: UiTheme): UiTheme {
  const root = document.documentElement;
  const declared = getComputedStyle(root);
  const probe = document.createElement("span");
  probe.style.display = "none";
  root.appendChild(probe);
  try {
    const applied = { ...bundle };
    for (const key of UI_THEME_KEYS) {
      const name = themeVariableName(key);
      const value = declared.getPropertyValue(name).trim();
      if (value === "" || value === bundle[key]) continue;
      // The probe resolves names, functions and variables to one colour.
      probe.style.color = "";
      probe.style.color = value.includes("var(") ? `var(${name})` : value;
      const hex = hexColour(getComputedStyle(probe).color);
      if (hex) applied[key] = hex;
    }
    return applied;
  } finally {
    probe.remove();
  }
}
