// The colours the page really uses once the user's CSS has had its say. Custom CSS may set the
// bundle's variables (say, a red `--theme-accent-primary`); the colours derived from them in
// script (the accent as text, the text on the accent) must follow those values, not the bundle's.
import type { UiTheme } from "./themeRegistry";
import { UI_THEME_KEYS, themeVariableName } from "./themeVariables";

function hexOfComputed(colour: string): string | null {
  const m = /^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?\s*\)$/.exec(
    colour.trim(),
  );
  if (!m) return null;
  const byte = (v: number) =>
    Math.round(Math.min(255, Math.max(0, v)))
      .toString(16)
      .padStart(2, "0");
  const rgb = [m[1], m[2], m[3]].map((v) => byte(Number(v))).join("");
  if (m[4] === undefined) return `#${rgb}`;
  const alpha = m[4].endsWith("%") ? Number(m[4].slice(0, -1)) / 100 : Number(m[4]);
  return alpha >= 1 ? `#${rgb}` : `#${rgb}${byte(alpha * 255)}`;
}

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
      const hex = hexOfComputed(getComputedStyle(probe).color);
      if (hex) applied[key] = hex;
    }
    return applied;
  } finally {
    probe.remove();
  }
}
