// Handing addresses and files to the desktop.
import { invoke } from "./index";

/** Opens an http, https, mailto or tel address in the system's handler; others are refused. */
export function openUrl(url: string): Promise<void> {
  return invoke("plugin:opener|open_url", { url });
}

/** Shows files or folders in the desktop's file manager. */
export function revealItemInDir(paths: string | string[]): Promise<void> {
  return invoke("plugin:opener|reveal_item_in_dir", {
    paths: typeof paths === "string" ? [paths] : paths,
  });
}
