// What the panel shows in place of a document (loading, the store's error, or no tab at all), and
// over it (a file that could not be opened, a read still going on).
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useAppStore } from "@/shell/stores/appStore";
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

/**
 * A line over the document, which stays shown below it: an error, or a notice about it; with
 * `onClose`, a button that takes it away.
 */
export function PanelStrip({
  text,
  kind,
  className = "",
  onClose,
}: {
  text: string;
  kind: "error" | "notice";
  className?: string;
  onClose?: () => void;
}) {
  const { t } = useTranslation();
  const colour =
    kind === "error" ? "text-[var(--theme-error)]" : "text-[var(--theme-text-secondary)]";
  return (
    <div
      role={kind === "error" ? "alert" : "status"}
      className={`content-${kind}-strip ${className} flex shrink-0 items-center gap-2 border-b border-[var(--theme-border-primary)] bg-[var(--theme-bg-secondary)] px-3 py-1.5 text-sm ${colour}`}
    >
      <WarningIcon size={16} className="shrink-0" />
      <span className="min-w-0 flex-1 break-words">{text}</span>
      {onClose && (
        <button
          type="button"
          className="shrink-0 text-[var(--theme-text-muted)] hover:text-[var(--theme-text-primary)]"
          aria-label={t("common.close")}
          title={t("common.close")}
          onClick={onClose}
        >
          ✕
        </button>
      )}
    </div>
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

/** The file that could not be opened, over the document that stays shown. */
export function OpenFailureNotice() {
  const failure = useAppStore((s) => s.openFailure);
  if (failure === null) return null;
  return (
    <PanelStrip
      text={failure}
      kind="error"
      className="open-failure"
      onClose={() => useAppStore.getState().setOpenFailure(null)}
    />
  );
}

/** A read going on while a document stays shown: the spinner over it, once it has lasted a second. */
export function LoadingOverDocument() {
  const late = useDelayedFlag(true);
  return late ? (
    <div className="pointer-events-none absolute right-4 top-14 z-20 text-[var(--theme-text-muted)]">
      <Spinner size={20} className="content-loading" />
    </div>
  ) : null;
}
