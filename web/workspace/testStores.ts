// Fresh stores for the workspace's page tests.
import { initialAppData, useAppStore, type TabRecord } from "@/shell/stores/appStore";
import { useProjectsStore } from "@/shell/stores/projectsStore";
import { defaultSettings, useSettingsStore } from "@/shell/stores/settingsStore";

export function resetStores(): void {
  useAppStore.setState(initialAppData());
  useSettingsStore.setState({ ...defaultSettings, onboardingCompleted: true });
  useProjectsStore.setState({ projects: [] });
}

export function fileTab(path: string, extra: Partial<TabRecord> = {}): TabRecord {
  const name = path.split("/").pop() ?? path;
  return { id: path, path, name, content: `text of ${name}`, ...extra };
}

/** Lets pending promises and zero timers run. */
export function flushPromises(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}
