// The settings tab: five sub-tabs of controls bound to the settings, a menu to export, import
// and reset them, the update check and the version.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { getVersion } from "@/framework/app";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { documentMaxWidth as documentColumnWidth } from "@/shell/theme/documentMeasures";
import { exportSettings, importSettings } from "@/shell/stores/settingsTransfer";
import { checkForUpdatesNow } from "@/shell/update/updateCheck";
import { AppearanceTab } from "./AppearanceTab";
import { EditorTab } from "./EditorTab";
import { NavigationTab } from "./NavigationTab";
import { ShortcutsTab } from "./ShortcutsTab";
import { ThemeCustomizeForm } from "./ThemeCustomizeForm";
import { TypographyTab } from "./TypographyTab";

export const SETTINGS_SUB_TABS = [
  "appearance",
  "typography",
  "editor",
  "navigation",
  "shortcuts",
] as const;
export type SettingsSubTab = (typeof SETTINGS_SUB_TABS)[number];

type UpdateStatus = "idle" | "checking" | "upToDate" | "error";

export function SettingsContent() {
  const { t } = useTranslation();
  const documentMaxWidth = useSettingsStore((s) => s.documentMaxWidth);
  const [subTab, setSubTab] = useState<SettingsSubTab>("appearance");
  const [menuOpen, setMenuOpen] = useState(false);
  const [formOpen, setFormOpen] = useState(false);
  const [version, setVersion] = useState<string | null>(null);
  const [updateStatus, setUpdateStatus] = useState<UpdateStatus>("idle");
  const [transferError, setTransferError] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    getVersion()
      .then((v) => live && typeof v === "string" && setVersion(v))
      .catch(() => {});
    return () => {
      live = false;
    };
  }, []);

  const checkNow = () => {
    setUpdateStatus("checking");
    checkForUpdatesNow().then(
      (found) => setUpdateStatus(found ? "idle" : "upToDate"),
      () => setUpdateStatus("error"),
    );
  };

  const runExport = async () => {
    setTransferError(null);
    const result = await exportSettings();
    if (result.status === "failed")
      setTransferError(t("settings.nav.exportFailed", { error: result.error }));
  };
  const runImport = async () => {
    setTransferError(null);
    const result = await importSettings();
    if (result.status === "failed")
      setTransferError(t("settings.nav.importFailed", { error: result.error }));
  };

  return (
    <div className="settings-content bg-theme-primary text-theme-primary flex h-full justify-center">
      <div
        className="flex min-h-0 w-full flex-col"
        style={{ maxWidth: documentColumnWidth(documentMaxWidth) }}
      >
        <header className="flex items-center px-[24px] pt-[20px] pb-[8px]">
          <h1 className="m-0 flex-1 text-[1.25rem]">{t("settings.title")}</h1>
          <SettingsMenu
            open={menuOpen}
            setOpen={setMenuOpen}
            onExport={() => void runExport()}
            onImport={() => void runImport()}
            onReset={() => useSettingsStore.getState().resetSettings()}
          />
        </header>
        {transferError && (
          <p role="alert" className="mx-[24px] mt-0 mb-[8px] text-[var(--theme-error)]">
            {transferError}
          </p>
        )}
        <nav
          role="tablist"
          className="flex gap-[4px] border-b border-[var(--theme-border-primary)] px-[24px]"
        >
          {SETTINGS_SUB_TABS.map((id) => (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={subTab === id}
              onClick={() => setSubTab(id)}
              className={`cursor-pointer border-b-2 px-[12px] py-[8px] text-[0.875rem] ${
                subTab === id
                  ? "border-b-[var(--theme-accent-primary)] text-[var(--theme-accent-text)]"
                  : "border-b-transparent text-[var(--theme-text-secondary)]"
              }`}
            >
              {t(`settings.tabs.${id}`)}
            </button>
          ))}
        </nav>
        <div role="tabpanel" className="flex-1 overflow-y-auto px-[24px] py-[16px]">
          {subTab === "appearance" && <AppearanceTab onCustomize={() => setFormOpen(true)} />}
          {subTab === "typography" && <TypographyTab />}
          {subTab === "editor" && <EditorTab />}
          {subTab === "navigation" && <NavigationTab />}
          {subTab === "shortcuts" && <ShortcutsTab />}
        </div>
        <footer className="flex items-center justify-between border-t border-[var(--theme-border-primary)] px-[24px] py-[10px] text-[0.8125rem]">
          <span>
            <button
              type="button"
              className="text-theme-accent cursor-pointer underline"
              disabled={updateStatus === "checking"}
              onClick={checkNow}
            >
              {updateStatus === "checking" ? t("update.checking") : t("update.checkNow")}
            </button>
            {updateStatus === "upToDate" && (
              <span className="text-theme-muted ml-[8px]">{t("update.upToDate")}</span>
            )}
            {updateStatus === "error" && (
              <span className="ml-[8px] text-[var(--theme-error)]">{t("update.error")}</span>
            )}
          </span>
          {version !== null && <span className="text-theme-muted">v{version}</span>}
        </footer>
      </div>
      {formOpen && <ThemeCustomizeForm onClose={() => setFormOpen(false)} />}
    </div>
  );
}

function SettingsMenu({
  open,
  setOpen,
  onExport,
  onImport,
  onReset,
}: {
  open: boolean;
  setOpen: (open: boolean) => void;
  onExport: () => void;
  onImport: () => void;
  onReset: () => void;
}) {
  const { t } = useTranslation();
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const outside = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [open, setOpen]);

  const choose = (action: () => void) => () => {
    setOpen(false);
    action();
  };

  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-label={t("settings.title")}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="cursor-pointer p-[6px] text-[var(--theme-text-secondary)]"
      >
        <svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">
          <circle cx="8" cy="3" r="1.4" fill="currentColor" />
          <circle cx="8" cy="8" r="1.4" fill="currentColor" />
          <circle cx="8" cy="13" r="1.4" fill="currentColor" />
        </svg>
      </button>
      {open && (
        <div
          role="menu"
          className="context-menu absolute top-full right-0 z-50 flex min-w-[200px] flex-col"
        >
          <button
            type="button"
            role="menuitem"
            className="context-menu-item"
            onClick={choose(onExport)}
          >
            {t("settings.nav.exportSettings")}
          </button>
          <button
            type="button"
            role="menuitem"
            className="context-menu-item"
            onClick={choose(onImport)}
          >
            {t("settings.nav.importSettings")}
          </button>
          <div className="context-menu-separator" role="separator" />
          <button
            type="button"
            role="menuitem"
            className="context-menu-item context-menu-item-danger"
            onClick={choose(onReset)}
          >
            {t("common.resetDefaults")}
          </button>
        </div>
      )}
    </div>
  );
}

export default SettingsContent;
