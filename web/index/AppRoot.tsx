// The page's root: the welcome screen until onboarding is done, then the title bar with the home
// screen or the workspace, the update notice, and the window's placement and visibility.
import { Suspense, useCallback, useEffect, useState } from "react";
import { setLocalisationLanguage } from "@/locales/i18n";
import { WelcomeScreen } from "@/shell/onboarding/WelcomeScreen";
import { useAppStore } from "@/shell/stores/appStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { ThemeStyleLoader, useDarkMode } from "@/shell/theme";
import type { ReleasesJson } from "@/shell/update/releases";
import { UpdateBanner } from "@/shell/update/UpdateBanner";
import { registerReleaseListener, useUpdateCheck } from "@/shell/update/updateCheck";
import { interceptSystemClose } from "./closeFlow";
import { pinPageRoot } from "./pinPageRoot";
import { TitleBar } from "./TitleBar";
import { useStartupFolder } from "./useStartupFolder";
import { useWindowBounds } from "./useWindowBounds";
import { HomeScreen, MainLayout } from "./workspaceSeam";

// The root layout never scrolls; the panes inside it do.
const column = "flex h-screen flex-col overflow-clip";

export function AppRoot() {
  const selectedFolder = useAppStore((s) => s.selectedFolder);
  const folderTree = useAppStore((s) => s.folderTree);
  const dismissedVersion = useSettingsStore((s) => s.dismissedVersion);
  const onboardingCompleted = useSettingsStore((s) => s.onboardingCompleted);
  const language = useSettingsStore((s) => s.language);
  const [release, setRelease] = useState<ReleasesJson | null>(null);
  useDarkMode();

  const makeAvailable = useCallback((r: ReleasesJson) => setRelease(r), []);
  useUpdateCheck(makeAvailable);
  registerReleaseListener(makeAvailable);

  // Also follows a reset of the settings, which puts the detected language back.
  useEffect(() => {
    if (language) setLocalisationLanguage(language);
  }, [language]);

  useEffect(() => {
    // Only the web view's own menu goes: handlers of the page's menus still run.
    const suppress = (event: Event) => event.preventDefault();
    document.addEventListener("contextmenu", suppress);
    return () => document.removeEventListener("contextmenu", suppress);
  }, []);

  useEffect(pinPageRoot, []);

  // A close by the system's means asks about unsaved tabs as the title bar does.
  useEffect(interceptSystemClose, []);

  useStartupFolder(onboardingCompleted);
  useWindowBounds(onboardingCompleted);

  if (!onboardingCompleted) {
    return (
      <div className={column}>
        <ThemeStyleLoader />
        <WelcomeScreen />
      </div>
    );
  }

  const dismiss = () => {
    if (release) useSettingsStore.getState().setDismissedVersion(release.version);
    setRelease(null);
  };

  return (
    <div className={column}>
      <TitleBar />
      <ThemeStyleLoader />
      <div className="flex min-h-0 flex-1 flex-col">
        {!selectedFolder || !folderTree ? (
          <HomeScreen />
        ) : (
          <Suspense fallback={null}>
            <MainLayout />
          </Suspense>
        )}
      </div>
      {release && release.version !== dismissedVersion && (
        <UpdateBanner release={release} onDismiss={dismiss} />
      )}
    </div>
  );
}
