import { wholeLines, type FormatRecord } from "../formats/formatRecord";
import { isEnvFile } from "./envFiles";

// Both formats' viewers are one module: one import of it between them at a time.
let viewers: Promise<typeof import("./keyValueViewers")> | null = null;
function loadViewers() {
  viewers ??= import("./keyValueViewers").catch((error: unknown) => {
    viewers = null;
    throw error;
  });
  return viewers;
}

export const iniFormat = {
  viewType: "ini",
  extensions: ["ini", "cfg", "conf", "env"],
  names: isEnvFile,
  category: "config",
  language: "ini",
  ...wholeLines,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => loadViewers().then((m) => m.IniViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;

export const propertiesFormat = {
  viewType: "properties",
  extensions: ["properties"],
  category: "code",
  language: "ini",
  ...wholeLines,
  preview: "edits and toolbar",
  viewer: {
    props: "text",
    load: () => loadViewers().then((m) => m.PropertiesViewer),
    ahead: true,
  },
} as const satisfies FormatRecord;
