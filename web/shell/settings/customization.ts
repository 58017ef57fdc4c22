// The theme customisation form's working copy and the rules that turn it into the setting.
import type { ThemeBundle, ThemeCustomizations } from "@/shell/theme/themeRegistry";

export type SheetField = "documentTheme" | "codeTheme" | "mermaidTheme";
export type BundleField = SheetField | "iconColorTheme";

/** The working copy always holds the custom CSS text, empty when there is none. */
export type WorkingCopy = ThemeCustomizations & { customCss: string };

const BUNDLE_FIELDS: BundleField[] = [
  "documentTheme",
  "codeTheme",
  "mermaidTheme",
  "iconColorTheme",
];

/** From the setting when it is for this bundle, else an empty copy. */
export function initialWorkingCopy(
  bundle: ThemeBundle,
  customizations: ThemeCustomizations | null,
): WorkingCopy {
  if (!customizations || customizations.bundleId !== bundle.id) {
    return { bundleId: bundle.id, customCss: "" };
  }
  const copy: WorkingCopy = { bundleId: bundle.id, customCss: customizations.customCss ?? "" };
  for (const field of BUNDLE_FIELDS) {
    const value = customizations[field];
    if (typeof value === "string" && value !== "") copy[field] = value;
  }
  if (customizations.iconColorOverrides && Object.keys(customizations.iconColorOverrides).length) {
    copy.iconColorOverrides = { ...customizations.iconColorOverrides };
  }
  return copy;
}

/** The value a select shows: the working value, else the bundle's own. */
export function shownValue(copy: WorkingCopy, bundle: ThemeBundle, field: BundleField): string {
  return copy[field] || bundle[field];
}

/** The bundle's own value removes the field; any other sets it. */
export function chooseField(
  copy: WorkingCopy,
  bundle: ThemeBundle,
  field: SheetField,
  value: string,
): WorkingCopy {
  const next = { ...copy };
  if (value === bundle[field]) delete next[field];
  else next[field] = value;
  return next;
}

/** A preset change always discards every colour override. */
export function choosePreset(
  copy: WorkingCopy,
  bundle: ThemeBundle,
  presetId: string,
): WorkingCopy {
  const next = { ...copy };
  delete next.iconColorOverrides;
  if (presetId === bundle.iconColorTheme) delete next.iconColorTheme;
  else next.iconColorTheme = presetId;
  return next;
}

/** The preset's own colour removes the override; an emptied map goes as well. */
export function chooseIconColor(
  copy: WorkingCopy,
  key: string,
  color: string,
  presetColors: Record<string, string>,
): WorkingCopy {
  const overrides = { ...(copy.iconColorOverrides ?? {}) };
  if (color.toLowerCase() === (presetColors[key] ?? "").toLowerCase()) delete overrides[key];
  else overrides[key] = color;
  return withOverrides(copy, overrides);
}

export function resetIconColor(copy: WorkingCopy, key: string): WorkingCopy {
  const overrides = { ...(copy.iconColorOverrides ?? {}) };
  delete overrides[key];
  return withOverrides(copy, overrides);
}

function withOverrides(copy: WorkingCopy, overrides: Record<string, string>): WorkingCopy {
  const next = { ...copy };
  if (Object.keys(overrides).length === 0) delete next.iconColorOverrides;
  else next.iconColorOverrides = overrides;
  return next;
}

/**
 * What saving stores: the changed fields after the bundle id, or null when nothing changed (the
 * customisation is then cleared). Custom CSS counts when it is not blank and is kept as typed.
 */
export function customizationToSave(
  copy: WorkingCopy,
  bundle: ThemeBundle,
): ThemeCustomizations | null {
  const saved: ThemeCustomizations = { bundleId: bundle.id };
  let changed = false;
  for (const field of BUNDLE_FIELDS) {
    const value = copy[field];
    if (value && value !== bundle[field]) {
      saved[field] = value;
      changed = true;
    }
  }
  if (copy.iconColorOverrides && Object.keys(copy.iconColorOverrides).length > 0) {
    saved.iconColorOverrides = { ...copy.iconColorOverrides };
    changed = true;
  }
  if (copy.customCss.trim() !== "") {
    saved.customCss = copy.customCss;
    changed = true;
  }
  return changed ? saved : null;
}
