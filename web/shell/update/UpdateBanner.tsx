// The notice of a newer release, in the window's bottom-right corner.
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
    <div className="update-banner-layer">
      <div className="update-banner" role="status">
        <div className="flex items-center gap-[0.5rem]">
          <span
            aria-hidden="true"
            className="inline-flex h-[22px] w-[22px] items-center justify-center rounded-full bg-[var(--theme-accent-primary)] text-[13px] text-[var(--theme-text-on-accent,var(--theme-text-inverse))]"
          >
            ↑
          </span>
          <span className="flex-1 font-semibold">
            {t("update.available", { version: release.version })}
          </span>
          <button
            type="button"
            aria-label={t("update.dismiss")}
            onClick={onDismiss}
            className="cursor-pointer border-0 bg-transparent text-[18px] leading-none text-[var(--theme-text-secondary)]"
          >
            ×
          </button>
        </div>
        <p className="mx-0 mt-[0.5rem] mb-[0.75rem] text-[var(--theme-text-secondary)]">
          {t("update.description")}
        </p>
        <div className="flex gap-[0.5rem]">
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
