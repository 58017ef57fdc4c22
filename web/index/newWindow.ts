// Further windows: each opens the page's entry document hidden and shows itself once ready.
import { createWebviewWindow } from "@/framework/webview";

let lastStamp = 0;

/** "tavin-" and the time in milliseconds; two windows made in one millisecond still differ. */
export function nextWindowLabel(now = Date.now()): string {
  lastStamp = now > lastStamp ? now : lastStamp + 1;
  return `tavin-${lastStamp}`;
}

export function openNewWindow(): void {
  createWebviewWindow(nextWindowLabel(), {
    title: "Tavin",
    width: 1200,
    height: 800,
    minWidth: 800,
    minHeight: 600,
    decorations: false,
    visible: false,
  }).catch((error: unknown) => console.error("Failed to open a new window:", error));
}
