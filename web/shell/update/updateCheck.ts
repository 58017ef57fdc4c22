// The update check: automatic once every 30 days after onboarding, and on demand.
import { useEffect, useRef } from "react";
import { invokeCommand } from "@/shell/invokeCommand";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { CURRENT_VERSION, isNewerVersion } from "./version";
import type { ReleasesJson } from "./releases";

export type ReleaseListener = (release: ReleasesJson) => void;

const DAY_MS = 86_400_000;
const CHECK_INTERVAL_DAYS = 30;

let releaseListener: ReleaseListener = () => {};

export function registerReleaseListener(listener: ReleaseListener): void {
  releaseListener = listener;
}

/**
 * Due when there was no check yet, when the last one is 30 days old or more, or when its time
 * cannot be read. A time in the future (a clock that was set wrong) is due too, or the check
 * would wait until that day.
 */
export function isUpdateCheckDue(lastUpdateCheck: string | null, now = Date.now()): boolean {
  if (!lastUpdateCheck) return true;
  const age = (now - new Date(lastUpdateCheck).getTime()) / DAY_MS;
  return !(age >= 0 && age < CHECK_INTERVAL_DAYS);
}

/** Asks the feed; a newer release goes to onAvailable. A rejection propagates. */
export async function requestUpdateCheck(onAvailable: ReleaseListener): Promise<void> {
  const reply = await invokeCommand<ReleasesJson | null>("check_for_updates");
  if (reply && typeof reply === "object" && typeof reply.version === "string") {
    if (isNewerVersion(reply.version, CURRENT_VERSION)) onAvailable(reply);
  }
}

/** The settings footer's check: true when a newer release was found and made available. */
export async function checkForUpdatesNow(): Promise<boolean> {
  let found = false;
  await requestUpdateCheck((release) => {
    found = true;
    releaseListener(release);
  });
  return found;
}

export function useUpdateCheck(onAvailable: ReleaseListener): void {
  const onboardingCompleted = useSettingsStore((s) => s.onboardingCompleted);
  const lastUpdateCheck = useSettingsStore((s) => s.lastUpdateCheck);
  const latest = useRef(onAvailable);
  latest.current = onAvailable;
  const inFlight = useRef(false);

  useEffect(() => {
    if (!onboardingCompleted || !isUpdateCheckDue(lastUpdateCheck)) return;
    // Strict mode runs the effect twice; one check is enough.
    if (inFlight.current) return;
    inFlight.current = true;
    requestUpdateCheck((release) => latest.current(release))
      .then(() => useSettingsStore.getState().setLastUpdateCheck(new Date().toISOString()))
      .catch(() => {})
      .finally(() => {
        inFlight.current = false;
      });
  }, [onboardingCompleted, lastUpdateCheck]);
}
