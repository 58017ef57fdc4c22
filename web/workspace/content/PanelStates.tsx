// What the panel shows in place of a document: loading, the store's error, or no tab at all.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { DocumentIcon, Spinner } from "@/shell/ui/icons";
import { WarningIcon } from "@/viewers/shared/icons";
import { useDelayedFlag } from "@/viewers/shared/LoadingPlaceholder";

function Centred({ children, className }: { children: ReactNode; className: string }) {
  return (
    <div
      className={`flex h-full flex-1 flex-col items-center justify-center gap-3 text-center ${className}`}
    >
      {children}
    </div>
  );
}

/** The loading spinner, shown only once loading has lasted a second. */
export function LoadingState() {
  const late = useDelayedFlag(true);
  return (
    <Centred className="text-[var(--theme-text-muted)]">
      {late && <Spinner size={28} className="content-loading" />}
    </Centred>
  );
}

export function ErrorState({ error }: { error: string }) {
  return (
    <Centred className="content-error p-6 text-sm text-[var(--theme-error)]">
      <WarningIcon size={32} />
      <span>{error}</span>
    </Centred>
  );
}

export function NoTabState() {
  const { t } = useTranslation();
  return (
    <Centred className="text-[var(--theme-text-muted)]">
      <DocumentIcon size={48} className="opacity-50" />
      <p className="text-sm">{t("contentPanel.selectFileToView")}</p>
    </Centred>
  );
}
