// Exporting the settings record to a file and importing one, through the native dialogs and
// the file plugin. Either flow tells its caller how it ended, so that a failure can be shown.
import { invoke } from "@/framework";
import { t } from "@/locales/i18n";
import { isSettingsKey, isValidSetting } from "./settingsSchema";
import { settingsRecord, useSettingsStore, type SettingsState } from "./settingsStore";

export const SETTINGS_FILE_NAME = "tavin-settings.json";
const JSON_FILTERS = [{ name: "JSON", extensions: ["json"] }];

export type SettingsExportResult =
  { status: "cancelled" } | { status: "done" } | { status: "failed"; error: string };

/** `skipped` names the known keys whose values were not valid and were left unchanged. */
export type SettingsImportResult =
  | { status: "cancelled" }
  | { status: "done"; applied: string[]; skipped: string[] }
  | { status: "failed"; error: string };

function describe(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

function chosenPath(reply: unknown): string | null {
  if (typeof reply === "string" && reply !== "") return reply;
  if (Array.isArray(reply) && typeof reply[0] === "string") return reply[0];
  return null;
}

/** The export file's text: the record indented by two spaces, no trailing line break. */
export function settingsExportText(): string {
  return JSON.stringify(settingsRecord(useSettingsStore.getState()), null, 2);
}

export async function exportSettings(): Promise<SettingsExportResult> {
  try {
    const path = chosenPath(
      await invoke("plugin:dialog|save", {
        options: {
          title: t("settings.nav.exportDialogTitle"),
          defaultPath: SETTINGS_FILE_NAME,
          filters: JSON_FILTERS,
        },
      }),
    );
    if (path === null) return { status: "cancelled" };
    await invoke("plugin:fs|write_text_file", { path, contents: settingsExportText() });
    return { status: "done" };
  } catch (error) {
    console.error("Failed to export settings:", error);
    return { status: "failed", error: describe(error) };
  }
}

/**
 * Applies the known keys of a parsed settings file, in the file's order, one store update per
 * key. A value that is not valid for its key is skipped and the current value stays.
 */
export function applyImportedSettings(parsed: unknown): { applied: string[]; skipped: string[] } {
  const applied: string[] = [];
  const skipped: string[] = [];
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) {
    throw new Error("The file does not hold a settings record");
  }
  for (const [key, value] of Object.entries(parsed as Record<string, unknown>)) {
    if (!isSettingsKey(key)) continue;
    if (!isValidSetting(key, value)) {
      skipped.push(key);
      continue;
    }
    useSettingsStore.setState({ [key]: value } as Partial<SettingsState>);
    applied.push(key);
  }
  return { applied, skipped };
}

function decodeText(reply: unknown): string {
  if (typeof reply === "string") return reply;
  if (Array.isArray(reply)) return new TextDecoder().decode(Uint8Array.from(reply as number[]));
  throw new Error("The file could not be read as text");
}

export async function importSettings(): Promise<SettingsImportResult> {
  try {
    const path = chosenPath(
      await invoke("plugin:dialog|open", {
        options: {
          title: t("settings.nav.importDialogTitle"),
          multiple: false,
          filters: JSON_FILTERS,
        },
      }),
    );
    if (path === null) return { status: "cancelled" };
    const text = decodeText(await invoke("plugin:fs|read_text_file", { path }));
    const parsed: unknown = JSON.parse(text);
    return { status: "done", ...applyImportedSettings(parsed) };
  } catch (error) {
    console.error("Failed to import settings:", error);
    return { status: "failed", error: describe(error) };
  }
}
