// Closing this window: the one question about unsaved tabs, the session save, then the close.
// The title bar's close button and a close by the system's means both come here.
import { getCurrentWindow } from "@/framework/window";
import { useAppStore } from "@/shell/stores/appStore";
import { isMainWindow, windowStorageKey } from "@/shell/stores/windowLabel";
import { saveCurrentSession } from "@/workspace/home/session";
import { confirmDiscardUnsaved, getUnsavedTabs } from "@/workspace/tabs/unsavedTabs";

// "asking" while the question or the save runs; "closing" while the page's close is under way.
let phase: "idle" | "asking" | "closing" = "idle";
let answeredHandBack = false;
let closedAt = -Infinity;
// How long after the page's own close a request from the native side counts as that close.
const HAND_BACK_MS = 2000;

/** Resolves once the window was asked to close, or when the user kept it open. */
export async function requestWindowClose(): Promise<void> {
  // A second request while the question is open must not ask again.
  if (phase !== "idle") return;
  phase = "asking";
  try {
    // Asked once for all of them; the setting confirmCloseUnsaved is not consulted here.
    if (!(await confirmDiscardUnsaved(getUnsavedTabs(useAppStore.getState().tabs)))) return;
    try {
      saveCurrentSession();
    } catch (error) {
      // A full storage must not keep the window open.
      console.error("Failed to save the session:", error);
    }
    // A further window's workspace lives only as long as the window itself.
    if (!isMainWindow()) localStorage.removeItem(windowStorageKey());
    phase = "closing";
    answeredHandBack = false;
    await getCurrentWindow().close();
    closedAt = Date.now();
  } finally {
    phase = "idle";
  }
}

/**
 * A close request from the system. When it is the page's own close coming back, it is answered
 * with the close once, so the window never waits for a question already answered.
 */
export function onSystemCloseRequest(): void {
  if (phase === "closing" || Date.now() - closedAt < HAND_BACK_MS) {
    if (answeredHandBack) return;
    answeredHandBack = true;
    getCurrentWindow()
      .close()
      .catch(() => {});
    return;
  }
  void requestWindowClose().catch((error: unknown) => console.error("Failed to close:", error));
}

let intercepting = false;

/**
 * Takes over the window's system close requests, once per page and for the page's whole life:
 * a subscription ended and made again could reach the native side in the wrong order.
 */
export function interceptSystemClose(): void {
  if (intercepting) return;
  intercepting = true;
  getCurrentWindow()
    .onCloseRequested(onSystemCloseRequest)
    .catch((error: unknown) => {
      intercepting = false;
      console.warn("System close requests stay with the window:", error);
    });
}
