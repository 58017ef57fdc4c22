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
    <div className="settings-content bg-theme-primary text-theme-primary" style={pageStyle}>
      <div style={{ ...columnStyle, maxWidth: documentColumnWidth(documentMaxWidth) }}>
        <header style={{ display: "flex", alignItems: "center", padding: "20px 24px 8px" }}>
          <h1 style={{ flex: 1, fontSize: "1.25rem", margin: 0 }}>{t("settings.title")}</h1>
          <SettingsMenu
            open={menuOpen}
            setOpen={setMenuOpen}
            onExport={() => void runExport()}
            onImport={() => void runImport()}
            onReset={() => useSettingsStore.getState().resetSettings()}
          />
        </header>
        {transferError && (
          <p role="alert" style={{ color: "var(--theme-error)", margin: "0 24px 8px" }}>
            {transferError}
          </p>
        )}
        <nav role="tablist" style={tabRowStyle}>
          {SETTINGS_SUB_TABS.map((id) => (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={subTab === id}
              onClick={() => setSubTab(id)}
              style={{
                ...tabStyle,
                color:
                  subTab === id ? "var(--theme-accent-primary)" : "var(--theme-text-secondary)",
                borderBottomColor: subTab === id ? "var(--theme-accent-primary)" : "transparent",
              }}
            >
              {t(`settings.tabs.${id}`)}
            </button>
          ))}
        </nav>
        <div role="tabpanel" style={{ flex: 1, overflowY: "auto", padding: "16px 24px" }}>
          {subTab === "appearance" && <AppearanceTab onCustomize={() => setFormOpen(true)} />}
          {subTab === "typography" && <TypographyTab />}
          {subTab === "editor" && <EditorTab />}
          {subTab === "navigation" && <NavigationTab />}
          {subTab === "shortcuts" && <ShortcutsTab />}
        </div>
        <footer style={footerStyle}>
          <span>
            <button
              type="button"
              className="text-theme-accent"
              disabled={updateStatus === "checking"}
              onClick={checkNow}
              style={linkStyle}
            >
              {updateStatus === "checking" ? t("update.checking") : t("update.checkNow")}
            </button>
            {updateStatus === "upToDate" && (
              <span className="text-theme-muted" style={{ marginLeft: 8 }}>
                {t("update.upToDate")}
              </span>
            )}
            {updateStatus === "error" && (
              <span style={{ marginLeft: 8, color: "var(--theme-error)" }}>
                {t("update.error")}
              </span>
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
    <div ref={root} style={{ position: "relative" }}>
      <button
        type="button"
        aria-label={t("settings.title")}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        style={dotsStyle}
      >
        <svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">
          <circle cx="8" cy="3" r="1.4" fill="currentColor" />
          <circle cx="8" cy="8" r="1.4" fill="currentColor" />
          <circle cx="8" cy="13" r="1.4" fill="currentColor" />
        </svg>
      </button>
      {open && (
        <div role="menu" className="context-menu" style={menuStyle}>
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
            style={{ color: "var(--theme-error)" }}
          >
            {t("common.resetDefaults")}
          </button>
        </div>
      )}
    </div>
  );
}

export default SettingsContent;

const pageStyle = { height: "100%", display: "flex", justifyContent: "center" } as const;
const columnStyle = {
  width: "100%",
  display: "flex",
  flexDirection: "column",
  minHeight: 0,
} as const;
const tabRowStyle = {
  display: "flex",
  gap: 4,
  padding: "0 24px",
  borderBottom: "1px solid var(--theme-border-primary)",
} as const;
const tabStyle = {
  background: "transparent",
  border: "none",
  borderBottom: "2px solid transparent",
  padding: "8px 12px",
  cursor: "pointer",
  fontSize: "0.875rem",
} as const;
const footerStyle = {
  display: "flex",
  justifyContent: "space-between",
  alignItems: "center",
  padding: "10px 24px",
  borderTop: "1px solid var(--theme-border-primary)",
  fontSize: "0.8125rem",
} as const;
const linkStyle = {
  background: "transparent",
  border: "none",
  padding: 0,
  cursor: "pointer",
  textDecoration: "underline",
  color: "var(--theme-accent-primary)",
} as const;
const dotsStyle = {
  background: "transparent",
  border: "none",
  color: "var(--theme-text-secondary)",
  cursor: "pointer",
  padding: 6,
} as const;
const menuStyle = {
  position: "absolute",
  right: 0,
  top: "100%",
  zIndex: 50,
  display: "flex",
  flexDirection: "column",
  minWidth: 200,
} as const;
