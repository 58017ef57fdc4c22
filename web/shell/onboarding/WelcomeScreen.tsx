// The first start: language, appearance, themes and usage data, then the application.
import { useEffect, useRef, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { getCurrentWindow } from "@/framework/window";
import { AppMark } from "@/shell/AppMark";
import { invokeCommand } from "@/shell/invokeCommand";
import { useSettingsStore, type ThemeMode } from "@/shell/stores/settingsStore";
import { ThemePicker, themeRegistry, useDarkMode } from "@/shell/theme";
import { Toggle } from "@/shell/settings/controls";
import { useWindowDrag } from "@/shell/windowDrag";
import { languageOptions } from "./languageOptions";
import { sizeAndShowWelcomeWindow } from "./welcomeWindow";

const MODES: ThemeMode[] = ["light", "dark", "system"];
const FIRST_FRAME_FALLBACK_MS = 50;
// The column holds two and a half cards; the cards out of sight are drawn once the screen is up.
const FIRST_CARDS = 3;

export function WelcomeScreen() {
  const { t } = useTranslation();
  const dark = useDarkMode();
  const language = useSettingsStore((s) => s.language);
  const themeMode = useSettingsStore((s) => s.themeMode);
  const selectedThemeLight = useSettingsStore((s) => s.selectedThemeLight);
  const selectedThemeDark = useSettingsStore((s) => s.selectedThemeDark);
  const telemetryEnabled = useSettingsStore((s) => s.telemetryEnabled);
  const scroller = useRef<HTMLDivElement>(null);

  useEffect(() => {
    // A hidden window's page gets no animation frames, so a short timer stands in for one;
    // whichever comes first sizes the window, and reading the height lays the screen out.
    let done = false;
    const run = () => {
      if (done) return;
      done = true;
      void sizeAndShowWelcomeWindow(scroller.current?.scrollHeight ?? 0);
    };
    const frame = requestAnimationFrame(run);
    const timer = setTimeout(run, FIRST_FRAME_FALLBACK_MS);
    return () => {
      done = true;
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, []);

  const onStripMouseDown = useWindowDrag({
    ignore: (target) => target.closest("button") !== null,
    settle: (result) => void result.catch(() => {}),
  });

  const getStarted = async () => {
    await invokeCommand("set_window_bounds", {
      width: 1200,
      height: 800,
      center: true,
      maximized: false,
      minWidth: 800,
      minHeight: 600,
    }).catch(() => {});
    useSettingsStore.getState().setOnboardingCompleted(true);
  };

  const settings = useSettingsStore.getState();
  return (
    <div
      ref={scroller}
      className="welcome-screen bg-theme-primary text-theme-primary h-full overflow-y-auto select-none"
      data-testid="welcome-screen"
    >
      <div onMouseDown={onStripMouseDown} className="flex h-[2.5rem] justify-end">
        <button
          type="button"
          className="titlebar-btn titlebar-btn-close"
          aria-label={t("common.close")}
          onClick={() =>
            void getCurrentWindow()
              .close()
              .catch(() => {})
          }
        >
          <svg width="10" height="10" viewBox="0 0 10 10" aria-hidden="true">
            <path d="M1 1l8 8M9 1 1 9" stroke="currentColor" strokeWidth="1.2" />
          </svg>
        </button>
      </div>
      <div className="mx-auto my-0 max-w-[488px] px-[16px] pt-0 pb-[24px]">
        <div className="mb-[24px] text-center">
          <div className="inline-flex">
            <AppMark size={72} color={dark ? "#ffffff" : "#040404"} />
          </div>
          <h1 className="mx-0 mt-[12px] mb-[4px] text-[1.5rem]">{t("welcome.title")}</h1>
          <p className="text-theme-secondary m-0">{t("welcome.subtitle")}</p>
        </div>

        <Section label={t("welcome.languageLabel")}>
          <select
            className="form-select w-full"
            aria-label={t("welcome.languageLabel")}
            value={language}
            onChange={(e) =>
              settings.setLanguage(e.target.value as (typeof languageOptions)[number]["code"])
            }
          >
            {languageOptions.map((o) => (
              <option key={o.code} value={o.code}>
                {o.label}
              </option>
            ))}
          </select>
        </Section>

        <Section label={t("welcome.themeLabel")}>
          <div className="flex gap-[8px]">
            {MODES.map((mode) => (
              <button
                key={mode}
                type="button"
                className={`${themeMode === mode ? "btn-primary" : "btn-secondary"} flex-1`}
                aria-pressed={themeMode === mode}
                onClick={() => settings.setThemeMode(mode)}
              >
                {t(`welcome.themeMode.${mode}`)}
              </button>
            ))}
          </div>
        </Section>

        <Section label={t("welcome.themeLight")}>
          <ThemePicker
            bundles={themeRegistry.getByMode("light")}
            selectedId={selectedThemeLight}
            onSelect={(id) => settings.setSelectedTheme("light", id)}
            firstCards={FIRST_CARDS}
          />
        </Section>
        <Section label={t("welcome.themeDark")}>
          <ThemePicker
            bundles={themeRegistry.getByMode("dark")}
            selectedId={selectedThemeDark}
            onSelect={(id) => settings.setSelectedTheme("dark", id)}
            firstCards={FIRST_CARDS}
          />
        </Section>

        <div className="bg-theme-secondary flex items-center gap-[12px] rounded-[8px] p-[12px]">
          <div className="flex-1">
            <div className="font-medium">{t("welcome.telemetryLabel")}</div>
            <div className="text-theme-muted text-[0.8125rem]">
              {t("welcome.telemetryDescription")}
            </div>
          </div>
          <Toggle
            label={t("welcome.telemetryLabel")}
            checked={telemetryEnabled}
            onChange={(on) => settings.setTelemetryEnabled(on)}
          />
        </div>

        <button
          type="button"
          className="btn-primary mt-[24px] w-full px-0 py-[10px]"
          data-testid="get-started"
          onClick={() => void getStarted()}
        >
          {t("welcome.getStarted") + " →"}
        </button>
      </div>
    </div>
  );
}

function Section({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="mb-[20px]">
      <div className="form-label mb-[6px] text-[0.8125rem]">{label}</div>
      {children}
    </div>
  );
}
