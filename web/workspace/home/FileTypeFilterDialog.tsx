// The choice of the file types a project's tree shows, grouped by category.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { getCategoryLabel } from "@/viewers/formats/fileTypeRegistry";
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

// The footer's three buttons: smaller than the dialogs' usual ones.
const footerButton = "cursor-pointer rounded-[6px] border-none px-[12px] py-[6px] text-[0.8125rem]";

export interface FileTypeFilterDialogProps {
  isOpen: boolean;
  onClose: () => void;
  onConfirm: (extensions: string[]) => void;
  scanResult: FolderFileTypes | null;
  existingFilter?: FileTypeFilter | null;
}

// Each scan shown gets a dialog of its own, so the choice is taken anew for every opening and
// every scan, in the dialog's first drawing.
const scanKeys = new WeakMap<FolderFileTypes, number>();
let lastScanKey = 0;

function scanKey(scan: FolderFileTypes | null): number {
  if (scan === null) return 0;
  let key = scanKeys.get(scan);
  if (key === undefined) scanKeys.set(scan, (key = ++lastScanKey));
  return key;
}

export function FileTypeFilterDialog(props: FileTypeFilterDialogProps) {
  if (!props.isOpen) return null;
  return <OpenDialog key={scanKey(props.scanResult)} {...props} />;
}

function OpenDialog({ onClose, onConfirm, scanResult, existingFilter }: FileTypeFilterDialogProps) {
  const { t } = useTranslation();
  const showEmptyFolders = useSettingsStore((s) => s.showEmptyFolders);
  const [chosen, setChosen] = useState(() => initialChoice(scanResult, existingFilter));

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
    <label
      key={e.extension}
      className="flex cursor-pointer items-center gap-[8px] px-0 py-[3px] text-[0.8125rem]"
    >
      <input
        type="checkbox"
        checked={chosen.has(e.extension)}
        onChange={() => toggle(e.extension)}
      />
      <span className="flex-1 font-mono">{label(e.extension)}</span>
      <span className="text-theme-muted text-[0.75rem]">
        {t("fileTypeFilter.file", { count: e.count })}
      </span>
    </label>
  );

  return (
    <div className="modal-backdrop z-[900] backdrop-blur-[4px]" onClick={onClose}>
      <div
        className="modal-content max-h-[calc(100vh_-_64px)] w-[min(40rem,calc(100vw_-_32px))]"
        role="dialog"
        aria-modal="true"
        aria-label={t("fileTypeFilter.title")}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="modal-header flex items-start gap-[12px]">
          <div className="flex-1">
            <h2 className="m-0 text-[1.125rem]">{t("fileTypeFilter.title")}</h2>
            <p className="text-theme-secondary mx-0 mt-[4px] mb-0 text-[0.8125rem]">
              {t("fileTypeFilter.description")}
            </p>
          </div>
          <button
            type="button"
            aria-label={t("common.close")}
            title={t("common.close")}
            onClick={onClose}
            className="flex h-[28px] w-[28px] cursor-pointer items-center justify-center rounded-[4px] border-none bg-transparent text-[var(--theme-text-secondary)]"
          >
            <CloseIcon size={16} />
          </button>
        </div>
        <div className="flex-1 overflow-y-auto px-[20px] py-[16px]">
          {groupExtensions(scanResult).map((group) => (
            <section key={group.category} data-category={group.category} className="mb-[16px]">
              <h3 className="text-theme-secondary mx-0 mt-0 mb-[6px] text-[0.6875rem] tracking-[0.05em] uppercase">
                {getCategoryLabel(group.category)}
              </h3>
              <div
                className={`grid gap-x-[16px] ${group.columns.length === 2 ? "grid-cols-[1fr_1fr]" : "grid-cols-[1fr]"}`}
              >
                {group.columns.map((column, i) => (
                  <div key={i} className="flex flex-col">
                    {column.map(entry)}
                  </div>
                ))}
              </div>
            </section>
          ))}
        </div>
        <div className="modal-footer items-center text-[0.8125rem]">
          <label className="flex flex-1 items-center gap-[6px]">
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
            className={`btn-secondary ${footerButton}`}
            onClick={() => setChosen(new Set(allExtensions(scanResult)))}
          >
            {t("fileTypeFilter.selectAll")}
          </button>
          <button
            type="button"
            className={`btn-secondary ${footerButton}`}
            onClick={() => setChosen(new Set(simpleExtensions(scanResult)))}
          >
            {t("fileTypeFilter.onlyMarkdown")}
          </button>
          <button
            type="button"
            className={`btn-primary ${footerButton}`}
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
