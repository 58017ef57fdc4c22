// The notice of a newer release, in the window's bottom-right corner.
import type { CSSProperties } from "react";
import { useTranslation } from "react-i18next";
import { open as openExternal } from "@/framework/shell";
import { isWebAddress, pickDownloadUrl, type ReleasesJson } from "./releases";

export interface UpdateBannerProps {
  release: ReleasesJson;
  onDismiss: () => void;
}

export function UpdateBanner({ release, onDismiss }: UpdateBannerProps) {
  const { t } = useTranslation();
  const url = pickDownloadUrl(release);
  // The feed is outside input: anything but a web address never reaches the system's opener.
  const downloadable = isWebAddress(url);

  const download = () => {
    void openExternal(url);
    onDismiss();
  };

  return (
    <div className="update-banner-layer" style={layerStyle}>
      <div className="update-banner" role="status" style={cardStyle}>
        <style>{ENTER_ANIMATION}</style>
        <div style={{ display: "flex", alignItems: "center", gap: "0.5rem" }}>
          <span aria-hidden="true" style={arrowStyle}>
            ↑
          </span>
          <span style={{ flex: 1, fontWeight: 600 }}>
            {t("update.available", { version: release.version })}
          </span>
          <button
            type="button"
            aria-label={t("update.dismiss")}
            onClick={onDismiss}
            style={closeStyle}
          >
            ×
          </button>
        </div>
        <p style={{ margin: "0.5rem 0 0.75rem", color: "var(--theme-text-secondary)" }}>
          {t("update.description")}
        </p>
        <div style={{ display: "flex", gap: "0.5rem" }}>
          {downloadable && (
            <button type="button" className="btn-primary" onClick={download}>
              {t("update.download")}
            </button>
          )}
          <button type="button" className="btn-secondary" onClick={onDismiss}>
            {t("update.later")}
          </button>
        </div>
      </div>
    </div>
  );
}

const ENTER_ANIMATION = `@keyframes tavin-update-enter{from{opacity:0;transform:translateY(12px)}to{opacity:1;transform:none}}`;

const layerStyle: CSSProperties = {
  position: "fixed",
  inset: 0,
  pointerEvents: "none",
  zIndex: 1000,
};

const cardStyle: CSSProperties = {
  position: "absolute",
  right: "1rem",
  bottom: "1rem",
  width: "20rem",
  padding: "0.875rem 1rem",
  pointerEvents: "auto",
  borderRadius: 8,
  background: "var(--theme-bg-secondary)",
  color: "var(--theme-text-primary)",
  border: "1px solid var(--theme-border-primary)",
  boxShadow: "0 8px 24px rgba(0,0,0,0.25)",
  fontSize: "0.875rem",
  animation: "tavin-update-enter 0.2s ease-out",
};

const arrowStyle: CSSProperties = {
  display: "inline-flex",
  alignItems: "center",
  justifyContent: "center",
  width: 22,
  height: 22,
  borderRadius: "50%",
  background: "var(--theme-accent-primary)",
  color: "var(--theme-text-on-accent, var(--theme-text-inverse))",
  fontSize: 13,
};

const closeStyle: CSSProperties = {
  background: "transparent",
  border: "none",
  color: "var(--theme-text-secondary)",
  cursor: "pointer",
  fontSize: 18,
  lineHeight: 1,
};
