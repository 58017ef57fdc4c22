import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { EditRefused } from "./textEdits";

/**
 * Runs an edit and hands its text to onChange. A refused edit writes nothing and shows a notice
 * until the content changes or the notice is closed; any other failure writes nothing silently.
 */
export function useRefusableCommit(
  content: string,
  onChange: ((content: string) => void) | undefined,
): { commit: (write: () => string | null) => void; notice: ReactNode } {
  const { t } = useTranslation("viewers");
  const { t: tCommon } = useTranslation();
  // The content the refusal was about: a new content hides the notice without an effect.
  const [refusedAt, setRefusedAt] = useState<string | null>(null);
  const commit = (write: () => string | null) => {
    if (!onChange) return;
    try {
      const next = write();
      setRefusedAt(null);
      if (next !== null && next !== content) onChange(next);
    } catch (error) {
      setRefusedAt(error instanceof EditRefused ? content : null);
    }
  };
  const notice =
    refusedAt !== null && refusedAt === content ? (
      <div
        role="alert"
        className="edit-refused flex shrink-0 items-start gap-2 border-b border-[var(--theme-error)] bg-[var(--theme-bg-secondary)] px-3 py-1.5 text-sm text-[var(--theme-error)]"
      >
        <span className="min-w-0 flex-1">{t("viewers.common.editRefused")}</span>
        <button
          type="button"
          className="shrink-0 text-[var(--theme-text-muted)] hover:text-[var(--theme-text-primary)]"
          aria-label={tCommon("common.close")}
          title={tCommon("common.close")}
          onClick={() => setRefusedAt(null)}
        >
          ✕
        </button>
      </div>
    ) : null;
  return { commit, notice };
}
