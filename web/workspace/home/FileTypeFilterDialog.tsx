// The choice of the file types a project's tree shows, grouped by category.
import { useState, type CSSProperties } from "react";
import { useTranslation } from "react-i18next";
import { getCategoryLabel } from "@/shell/fileTypeRegistry";
import type { FileTypeFilter } from "@/shell/stores/projectsStore";
import { useSettingsStore } from "@/shell/stores/settingsStore";
import { CloseIcon } from "@/shell/ui/icons";
import {
  allExtensions,
  chosenList,
  groupExtensions,
  initialChoice,
  simpleExtensions,
} from "./fileTypeGroups";
import type { ExtensionCount, FolderFileTypes } from "./useFolderSelection";

export interface FileTypeFilterDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: (extensions: string[]) => void;
  scanResult: FolderFileTypes | null;
  existingFilter?: FileTypeFilter | null;
}

export function FileTypeFilterDialog({
  isOpen,
  onClose,
  onConfirm,
  scanResult,
  existingFilter,
}: FileTypeFilterDialogProps) {
  const { t } = useTranslation();
  const showEmptyFolders = useSettingsStore((s) => s.showEmptyFolders);
  const [chosen, setChosen] = useState<Set<string>>(() => new Set());
  // The dialog stays mounted: the choice is taken anew for every opening and every scan.
  const [takenFor, setTakenFor] = useState<{ scan: FolderFileTypes | null } | null>(null);
  if (!isOpen && takenFor !== null) setTakenFor(null);
  if (isOpen && (takenFor === null || takenFor.scan !== scanResult)) {
    setTakenFor({ scan: scanResult });
    setChosen(initialChoice(scanResult, existingFilter));
  }

  if (!isOpen) return null;

  const toggle = (extension: string) =>
    setChosen((current) => {
      const next = new Set(current);
      if (next.has(extension)) next.delete(extension);
      else next.add(extension);
      return next;
    });

  const label = (extension: string) =>
    extension === "" ? `.${t("fileTypeFilter.noExtension")}` : `.${extension}`;

  const entry = (e: ExtensionCount) => (
    <label key={e.extension} style={entryStyle}>
      <input
        type="checkbox"
        checked={chosen.has(e.extension)}
        onChange={() => toggle(e.extension)}
      />
      <span style={{ flex: 1, fontFamily: "var(--font-mono)" }}>{label(e.extension)}</span>
      <span className="text-theme-muted" style={{ fontSize: "0.75rem" }}>
        {t("fileTypeFilter.file", { count: e.count })}
      </span>
    </label>
  );

  return (
    <div className="modal-backdrop" style={backdropStyle} onClick={onClose}>
      <div
        className="modal-content"
        role="dialog"
        aria-modal="true"
        aria-label={t("fileTypeFilter.title")}
        style={dialogStyle}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="modal-header" style={headerStyle}>
          <div style={{ flex: 1 }}>
            <h2 style={{ margin: 0, fontSize: "1.125rem" }}>{t("fileTypeFilter.title")}</h2>
            <p
              className="text-theme-secondary"
              style={{ margin: "4px 0 0", fontSize: "0.8125rem" }}
            >
              {t("fileTypeFilter.description")}
            </p>
          </div>
          <button
            type="button"
            aria-label={t("common.close")}
            title={t("common.close")}
            onClick={onClose}
            style={iconButtonStyle}
          >
            <CloseIcon size={16} />
          </button>
        </div>
        <div style={bodyStyle}>
          {groupExtensions(scanResult).map((group) => (
            <section
              key={group.category}
              data-category={group.category}
              style={{ marginBottom: 16 }}
            >
              <h3 className="text-theme-secondary" style={groupHeadingStyle}>
                {getCategoryLabel(group.category)}
              </h3>
              <div
                style={{
                  display: "grid",
                  gridTemplateColumns: group.columns.length === 2 ? "1fr 1fr" : "1fr",
                  columnGap: 16,
                }}
              >
                {group.columns.map((column, i) => (
                  <div key={i} style={{ display: "flex", flexDirection: "column" }}>
                    {column.map(entry)}
                  </div>
                ))}
              </div>
            </section>
          ))}
        </div>
        <div className="modal-footer" style={footerStyle}>
          <label style={{ display: "flex", alignItems: "center", gap: 6, flex: 1 }}>
            <input
              type="checkbox"
              checked={showEmptyFolders}
              onChange={(event) =>
                useSettingsStore.getState().setShowEmptyFolders(event.target.checked)
              }
            />
            {t("fileTypeFilter.showEmptyFolders")}
          </label>
          <button
            type="button"
            className="btn-secondary"
            style={buttonStyle}
            onClick={() => setChosen(new Set(allExtensions(scanResult)))}
          >
            {t("fileTypeFilter.selectAll")}
          </button>
          <button
            type="button"
            className="btn-secondary"
            style={buttonStyle}
            onClick={() => setChosen(new Set(simpleExtensions(scanResult)))}
          >
            {t("fileTypeFilter.onlyMarkdown")}
          </button>
          <button
            type="button"
            className="btn-primary"
            style={{ ...buttonStyle, opacity: chosen.size === 0 ? 0.5 : 1 }}
            disabled={chosen.size === 0}
            onClick={() => onConfirm(chosenList(scanResult, chosen))}
          >
            {t("common.confirm")}
          </button>
        </div>
      </div>
    </div>
  );
}

const backdropStyle: CSSProperties = {
  position: "fixed",
  inset: 0,
  zIndex: 900,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  background: "rgba(0, 0, 0, 0.5)",
  backdropFilter: "blur(4px)",
};

const dialogStyle: CSSProperties = {
  width: "min(40rem, calc(100vw - 32px))",
  maxHeight: "calc(100vh - 64px)",
  display: "flex",
  flexDirection: "column",
  borderRadius: 8,
  border: "1px solid var(--theme-border-primary)",
  background: "var(--theme-bg-primary)",
  color: "var(--theme-text-primary)",
  overflow: "hidden",
  userSelect: "none",
};

const headerStyle: CSSProperties = {
  display: "flex",
  alignItems: "flex-start",
  gap: 12,
  padding: "16px 20px",
  borderBottom: "1px solid var(--theme-border-primary)",
};

const bodyStyle: CSSProperties = { padding: "16px 20px", overflowY: "auto", flex: 1 };

const groupHeadingStyle: CSSProperties = {
  margin: "0 0 6px",
  fontSize: "0.6875rem",
  textTransform: "uppercase",
  letterSpacing: "0.05em",
};

const entryStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  gap: 8,
  padding: "3px 0",
  fontSize: "0.8125rem",
  cursor: "pointer",
};

const footerStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  gap: 8,
  padding: "12px 20px",
  borderTop: "1px solid var(--theme-border-primary)",
  fontSize: "0.8125rem",
};

const buttonStyle: CSSProperties = {
  padding: "6px 12px",
  borderRadius: 6,
  border: "none",
  fontSize: "0.8125rem",
  cursor: "pointer",
};

const iconButtonStyle: CSSProperties = {
  width: 28,
  height: 28,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  border: "none",
  borderRadius: 4,
  background: "transparent",
  color: "var(--theme-text-secondary)",
  cursor: "pointer",
};
