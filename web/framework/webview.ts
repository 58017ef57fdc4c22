// Further windows, each with its own copy of the page.
import { invoke } from "./index";

export interface WebviewWindowOptions {
  title?: string;
  width?: number;
  height?: number;
  minWidth?: number;
  minHeight?: number;
  decorations?: boolean;
  visible?: boolean;
  /** A path of the page's own address space; the entry document when absent. */
  url?: string;
}

/** Creates a window labelled `label` (unique; the page uses "tavin-" and the time). */
export function createWebviewWindow(
  label: string,
  options: WebviewWindowOptions = {},
): Promise<void> {
  return invoke("plugin:webview|create_webview_window", { options: { ...options, label } });
}
