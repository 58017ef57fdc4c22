// Usage events, sent only while the user allows it.
import { trackEvent } from "@/framework/analytics";
import { useSettingsStore } from "@/shell/stores/settingsStore";

/** Sends a usage event while telemetry is on; never throws, never waits. */
export function trackUsage(name: string, props?: Record<string, unknown>): void {
  try {
    if (useSettingsStore.getState().telemetryEnabled !== true) return;
    trackEvent(name, props).catch(() => {});
  } catch {
    // A missing bridge throws synchronously; usage data is never worth a failure.
  }
}
